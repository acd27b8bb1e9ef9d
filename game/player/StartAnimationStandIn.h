#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "game/flow/IGameStateTrackable.h"

namespace Vantora {

class PlayerMovement;

// Lets the character fly when the camera's gameplay flight ends, which is what the body's start
// animation will do when it finishes. Replaced by that animation; nothing else depends on it.
class StartAnimationStandIn final : public Engine::Behaviour, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;
    Engine::Ref<PlayerMovement> _playerMovement;

    template <typename V>
    void Fields(V& v) {
        v.Order("StartAnimationStandIn", _order);
        v("_playerMovement", _playerMovement);
    }

    int32_t Order() const override { return _order; }
    void SetGameState(GameState gameState) override;
};

}  // namespace Vantora
