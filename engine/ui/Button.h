#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

class Graphic;

// Raises onClick when pressed and released over it while interactable. Its target graphic (the
// graphic on its own object unless set) is tinted as its canvas lays out to draw: darker while
// pressed, faded while it cannot be used.
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    Event<> onClick;

    bool interactable() const { return _interactable; }
    void setInteractable(bool on) { _interactable = on; }
    // Its own flag, active and enabled, and every canvas group above it allowing interaction.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    void setColors(Color normal, Color pressed, Color disabled);

    // A click from code, such as automation: raises onClick if interactable; answers whether it did.
    bool Click();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnDisable() override;
    // Sets the target's tint; `groupsAllowInteraction` is what the canvas groups above it say.
    void ApplyTint(bool groupsAllowInteraction);

private:
    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _target;
    mutable Ref<Graphic> _ownGraphic;
    Color _normal = Color::white();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace Engine
