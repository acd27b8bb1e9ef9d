#include "content/Library.h"
#include "content/Prefabs.h"
#include "engine/scene/GameObject.h"
#include "game/flow/GameManager.h"

namespace Vantora::Content {

// The hub; camera.json "crashHold" says how long a crash is watched before the Lose page.
Engine::GameObject* BuildGameManager(const Library& library, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("GameManager", parent);
    auto* manager = go->AddComponent<GameManager>();
    library.Read(library.File("camera.json").Field("crashHold"), *manager, go);
    return go;
}

}  // namespace Vantora::Content
