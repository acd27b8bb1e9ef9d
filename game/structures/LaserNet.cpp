/*
 * Switches the net's game object on and off; a reset is the same as hiding.
 */
#include "game/structures/LaserNet.h"

#include "engine/scene/GameObject.h"

namespace Vantora {

void LaserNet::Activate() {
    gameObject()->SetActive(true);
}

void LaserNet::Deactivate() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

}  // namespace Vantora
