/*
 * Creates one object, adds the colour-scheme component and fills it in place from themes.json,
 * with the build hold kept until the function returns.
 */
#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/ColorSchemeManager.h"

namespace Vantora::Content {

Engine::GameObject* BuildColorSchemeManager(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("ColorSchemeManager", parent);
    library.Read(library.File("themes.json").Field("colorSchemeManager"),
                 *go->AddComponent<ColorScheme::ColorSchemeManager>(), go);
    return go;
}

}  // namespace Vantora::Content
