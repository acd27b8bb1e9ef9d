/*
 * Makes the GameManager object and fills its component from game_manager.json, with a BuildHold
 * alive from before the object exists until the function returns.
 */
#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "engine/scene/GameObject.h"
#include "game/flow/GameManager.h"

namespace Vantora::Content {

Engine::GameObject* BuildGameManager(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("GameManager", parent);
    library.Read(library.File("game_manager.json").Field("gameManager"), *go->AddComponent<GameManager>(),
                 go);
    return go;
}

}  // namespace Vantora::Content
