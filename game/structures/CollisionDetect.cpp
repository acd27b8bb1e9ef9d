/*
 * Passes each contact to the listeners, then counts it, heard or not.
 */
#include "game/structures/CollisionDetect.h"

namespace Vantora {

void CollisionDetect::OnCollisionEnter(const Engine::Collision&) {
    if (OnCollisionEnterAction.HasListeners()) OnCollisionEnterAction(gameObject());
    ++_collisionCount;
}

}  // namespace Vantora
