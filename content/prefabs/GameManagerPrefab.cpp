/*
 * Creates an object with just the game-flow component, which gets no data here, so the library
 * goes unused.
 */
#include "content/Prefabs.h"
#include "engine/scene/GameObject.h"
#include "game/flow/GameManager.h"

namespace Vantora::Content {

Engine::GameObject* BuildGameManager(const Library&, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("GameManager", parent);
    go->AddComponent<GameManager>();
    return go;
}

}  // namespace Vantora::Content
