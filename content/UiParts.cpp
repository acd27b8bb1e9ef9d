/*
 * Creates the canvas objects and loads the fonts that prefabs use. The two rectangle helpers make
 * the object and its RectTransform together and return the latter, so callers can go on to add
 * children or components to it.
 */
#include "content/UiParts.h"

#include "content/DataNode.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace Vantora::Content {

Engine::RectTransform* AddRect(const std::string& name, Engine::Transform* parent,
                               const RectPlacement& placement) {
    auto* rect = Engine::GameObject::Create(name, parent)->AddComponent<Engine::RectTransform>();
    rect->setAnchors(placement.anchorMin, placement.anchorMax);
    rect->setPivot(placement.pivot);
    rect->setAnchoredPosition(placement.position);
    rect->setSizeDelta(placement.size);
    return rect;
}

Engine::RectTransform* AddStretchedRect(const std::string& name, Engine::Transform* parent) {
    auto* rect = Engine::GameObject::Create(name, parent)->AddComponent<Engine::RectTransform>();
    rect->Stretch();
    return rect;
}

// The node is the text field itself, so a failed load is reported on that field, along with the
// path it holds.
std::shared_ptr<Engine::Font> LoadFont(const DataNode& node) {
    std::string path = node.Text();
    std::shared_ptr<Engine::Font> font = Engine::Font::Load(path);
    if (!font) node.Fail("names the font \"" + path + "\", which cannot be read");
    return font;
}

}  // namespace Vantora::Content
