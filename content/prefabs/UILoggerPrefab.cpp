// The on-screen log: a dimmed strip at the top of the screen with the newest lines first.
#include <string>

#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "content/UiParts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/logging/UILoggerController.h"
#include "framework/pools/Pool.h"

namespace Vantora::Content {

namespace {

// logview.json "look".
struct LogViewLook {
    int32_t sortingOrder = 0;
    RectPlacement view;
    Engine::Color background{};
    float padding = 0, spacing = 0;

    template <typename V>
    void Fields(V& v) {
        v("sortingOrder", sortingOrder, -1000, 1000);
        v("view", view);
        v("background", background);
        v("padding", padding, 0, 500);
        v("spacing", spacing, 0, 200);
    }
};

// logview.json "line".
struct LogLineLook {
    float height = 0, fontSize = 0, timestampWidth = 0;

    template <typename V>
    void Fields(V& v) {
        v("height", height, 4, 400);
        v("fontSize", fontSize, 4, 200);
        v("timestampWidth", timestampWidth, 0, 1000);
    }
};

Engine::Text* AddLineText(const std::string& name, Engine::Transform* parent, const RectPlacement& placement,
                          const std::shared_ptr<Engine::Font>& font, float size) {
    auto* text = AddRect(name, parent, placement)->gameObject()->AddComponent<Engine::Text>();
    text->setFont(font);
    text->setFontSize(size);
    text->setAlignment(Engine::TextAnchor::MiddleLeft);
    return text;
}

}  // namespace

// "UILogLine": one pooled line, its time on the left and its text beside it.
Engine::GameObject* BuildUILogLine(const Library& library, Engine::Transform* parent) {
    const DataNode& node = library.File("logview.json");
    // The initialisers stand only until the next line, which reads the "line" record over them.
    LogLineLook look;
    library.Read(node.Field("line"), look);
    std::shared_ptr<Engine::Font> font = LoadFont(node.Field("font"));

    BuildHold hold;
    auto* go = Engine::GameObject::Create("UILogLine", parent);
    go->AddComponent<Engine::RectTransform>()->setSizeDelta({0, look.height});
    // The height is given twice, as the rect's size and as the preferred height, so the line keeps
    // it whether the column sizes its children or leaves their rects alone.
    go->AddComponent<Engine::LayoutElement>()->preferredHeight = look.height;
    RectPlacement time{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {look.timestampWidth, 0}};
    RectPlacement text{{0, 0}, {1, 1}, {0, 0.5f}, {look.timestampWidth, 0}, {-look.timestampWidth, 0}};
    AddLineText("Timestamp", go->transform(), time, font, look.fontSize);
    AddLineText("Text", go->transform(), text, font, look.fontSize);
    // Read after both texts exist: go is the root for references, so the record can name
    // "Timestamp" and "Text".
    library.Read(node.Field("element"), *go->AddComponent<AppCore::UILogElement>(), go);
    return go;
}

// "UILogger": the canvas and the controller; the view shows while the log is followed (F3 on the
// desktop).
Engine::GameObject* BuildUILogger(const Library& library, Engine::Transform* parent) {
    const DataNode& node = library.File("logview.json");
    LogViewLook look;
    library.Read(node.Field("look"), look);

    BuildHold hold;
    auto* go = Engine::GameObject::Create("UILogger", parent);
    go->AddComponent<Engine::Canvas>()->setSortingOrder(look.sortingOrder);
    Engine::RectTransform* view = AddRect("View", go->transform(), look.view);
    auto* background = view->gameObject()->AddComponent<Engine::Image>();
    background->setColor(look.background);
    background->setRaycastTarget(false);
    // A diagnostic over the game never takes a touch.
    view->gameObject()->AddComponent<Engine::CanvasGroup>()->setBlocksRaycasts(false);

    Engine::RectTransform* lines = AddStretchedRect("Lines", view->transform());
    auto* column = lines->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    column->padding = {look.padding, look.padding, look.padding, look.padding};
    column->spacing = look.spacing;
    column->childForceExpandWidth = true;
    auto* pool = lines->gameObject()->AddComponent<AppCore::Pool>();
    pool->setTemplate(library.Template("UILogLine"));
    // The lines are made only when the log is first shown: one is built now, so a bad line in the
    // data stops the start instead of the game.
    Engine::Object::DestroyImmediate(BuildUILogLine(library, lines->transform()));
    library.Read(node.Field("pool"), *pool, go);

    library.Read(node.Field("controller"), *go->AddComponent<AppCore::UILoggerController>(), go);
    return go;
}

}  // namespace Vantora::Content
