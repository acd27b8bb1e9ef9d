/*
 * Flips the target's own active flag on a click; without a target, nothing happens.
 */
#include "framework/ui/ObjectToggleButton.h"

#include "engine/scene/GameObject.h"

namespace AppCore {

void ObjectToggleButton::OnPointerClick(const Engine::PointerEventData&) {
    if (Engine::GameObject* target = _goToActivate.get()) target->SetActive(!target->activeSelf());
}

}  // namespace AppCore
