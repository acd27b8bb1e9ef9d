/*
 * Turns pointer events into a click event and a tint. A press shows only if the button was
 * interactable when it landed, and Click checks again at release, so a button locked in between
 * raises nothing. OnDisable clears the press because disabled handlers are not sent the release
 * that would clear it.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

bool Button::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::Resolve(gameObject()).interactable;
}

Graphic* Button::targetGraphic() const {
    if (Graphic* target = _target.get()) return target;
    // Looked up again only while there is none: the tint asks every frame.
    if (!_ownGraphic) _ownGraphic = GetComponent<Graphic>();
    return _ownGraphic.get();
}

void Button::setTargetGraphic(Graphic* graphic) {
    _target = graphic;
}

void Button::setColors(Color normal, Color pressed, Color disabled) {
    _normal = normal;
    _pressedColor = pressed;
    _disabled = disabled;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    _pressed = IsInteractable();
}
void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}
void Button::OnPointerClick(const PointerEventData&) {
    Click();
}
void Button::OnDisable() {
    _pressed = false;
}

void Button::ApplyTint(bool groupsAllowInteraction) {
    // The groups' answer comes from the caller, so a layout pass does not climb the parents again
    // for each button as IsInteractable would.
    bool usable = _interactable && isActiveAndEnabled() && groupsAllowInteraction;
    if (Graphic* target = targetGraphic())
        target->setTint(!usable ? _disabled : _pressed ? _pressedColor : _normal);
}

}  // namespace Engine
