/*
 * Makes the "ScoreManager" object under the given parent and fills its component from score.json,
 * holding back its waking until the data is in.
 */
#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "engine/scene/GameObject.h"
#include "game/score/ScoreManager.h"

namespace Vantora::Content {

Engine::GameObject* BuildScoreManager(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("ScoreManager", parent);
    library.Read(library.File("score.json").Field("scoreManager"), *go->AddComponent<ScoreManager>(), go);
    return go;
}

}  // namespace Vantora::Content
