/*
 * Hands the speed boost to the player; without a player nothing happens.
 */
#include "game/structures/Arrow.h"

#include "game/player/PlayerMovement.h"

namespace Vantora {

void Arrow::Grant(PlayerMovement* player) {
    if (player) player->IncreaseSpeed();
}

}  // namespace Vantora
