#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/score/DailyReward.h"

namespace Vantora {

// On the menu's daily-reward button: a pulsing badge while a reward waits to be collected.
class DailyRewardBadge final : public Engine::Behaviour {
public:
    // Scene data
    Engine::Ref<DailyReward> _dailyReward;
    Engine::Ref<Engine::GameObject> _badge;
    float _pulseScale = 0;  // how much the badge grows at the top of a pulse
    float _pulseSpeed = 0;  // radians per second

    template <typename V>
    void Fields(V& v) {
        v("_dailyReward", _dailyReward);
        v("_badge", _badge);
        v("_pulseScale", _pulseScale, 0, 1);
        v("_pulseSpeed", _pulseSpeed, 0, 50);
    }

    // A new day can start while the menu is open: asked every frame.
    void Update() override;
};

}  // namespace Vantora
