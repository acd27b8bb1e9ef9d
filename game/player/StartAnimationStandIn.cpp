/*
 * Sets the movement's active flag on Gameplay; no state handled here clears it.
 */
#include "game/player/StartAnimationStandIn.h"

#include "game/player/PlayerMovement.h"

namespace Vantora {

void StartAnimationStandIn::SetGameState(GameState gameState) {
    if (gameState == GameState::Gameplay && _playerMovement) _playerMovement->setActive(true);
}

}  // namespace Vantora
