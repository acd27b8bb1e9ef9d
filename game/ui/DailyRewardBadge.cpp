/*
 * Shows the badge only while a reward waits and drives its size from the unscaled clock each
 * frame.
 */
#include "game/ui/DailyRewardBadge.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/score/DailyReward.h"

namespace Vantora {

void DailyRewardBadge::Update() {
    if (!_badge) return;
    const bool waiting = _dailyReward && _dailyReward->IsRewardWaiting();
    if (_badge->activeSelf() != waiting) _badge->SetActive(waiting);
    if (!waiting) return;
    // The sine is lifted to 0..2 and halved, so a scale of 0.15 swings the badge between 1 and
    // 1.15, never below its own size.
    const float pulse = 1 + _pulseScale * 0.5f * (1 + std::sin(Engine::Time::unscaledTime() * _pulseSpeed));
    _badge->transform()->setLocalScale(Engine::Vector3::one() * pulse);
}

}  // namespace Vantora
