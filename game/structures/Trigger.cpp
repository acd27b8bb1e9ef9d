/*
 * Passes an activation to the listeners, together with the trigger itself.
 */
#include "game/structures/Trigger.h"

namespace Vantora {

void Trigger::Activate(Engine::GameObject* activator) {
    if (OnTriggerAction.HasListeners()) OnTriggerAction(this, activator);
}

}  // namespace Vantora
