/*
 * Tells whether an object can be seen or pressed, combining its own state with its resolved canvas
 * groups; null gives false for both.
 */
#include "game/ui/UIVisibility.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Vantora {

bool IsShownOnCanvas(const Engine::GameObject* object) {
    return object && object->activeInHierarchy() && Engine::CanvasGroup::Resolve(object).alpha > 0;
}

// Activity and alpha are not tested here; IsShownOnCanvas covers those.
bool IsInteractableOnCanvas(const Engine::GameObject* object) {
    if (!object) return false;
    Engine::CanvasGroup::Effect groups = Engine::CanvasGroup::Resolve(object);
    if (!groups.interactable || !groups.blocksRaycasts) return false;
    auto* button = object->GetComponent<Engine::Button>();
    return !button || button->IsInteractable();
}

}  // namespace Vantora
