/*
 * Resets the pickup before each activation and, when granted, switches on the player's shield.
 */
#include "game/structures/Shield.h"

#include "game/player/PlayerMovement.h"

namespace Vantora {

void Shield::Activate() {
    ResetData();
    Pickup::Activate();
}

void Shield::Grant(PlayerMovement* player) {
    if (player) player->ActivateShield();
}

}  // namespace Vantora
