/*
 * Raises an event with the object of an entering collider; a null collider is ignored.
 */
#include "game/structures/TriggerDetect.h"

#include "engine/physics/Collider.h"

namespace Vantora {

void TriggerDetect::OnTriggerEnter(Engine::Collider* other) {
    if (other && OnTriggerIsActivated.HasListeners()) OnTriggerIsActivated(other->gameObject());
}

}  // namespace Vantora
