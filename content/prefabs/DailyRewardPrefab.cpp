/*
 * Creates one object, adds the daily-reward component and fills it in place from
 * daily_reward.json, with the build hold kept until return.
 */
#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "engine/scene/GameObject.h"
#include "game/score/DailyReward.h"

namespace Vantora::Content {

Engine::GameObject* BuildDailyReward(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("DailyReward", parent);
    library.Read(library.File("daily_reward.json").Field("dailyReward"), *go->AddComponent<DailyReward>(),
                 go);
    return go;
}

}  // namespace Vantora::Content
