#pragma once

#include <cstdint>

#include "game/flow/GameState.h"

namespace Vantora {

// Receives every game state change, in ascending Order, by being on an active scene object.
class IGameStateTrackable {
public:
    virtual ~IGameStateTrackable() = default;
    virtual int32_t Order() const = 0;
    virtual void SetGameState(GameState gameState) = 0;
};

}  // namespace Vantora
