/*
 * Turns the engine's primary pointer into touched, hold and released events. Update advances a
 * single press record, which the getter and the events hand out as copies, and Awake stamps the
 * first one once Instance is claimed.
 */
#pragma once

#include "engine/scene/Component.h"
#include "framework/input/IInputController.h"
#include "framework/services/ServiceInstance.h"

namespace AppCore {

// Reads the engine's primary pointer once a frame and keeps the record of the current press.
class InputController final : public Engine::Component, public IInputController {
public:
    static inline ServiceInstance<IInputController, NullInputController> Instance;

    void Awake() override;
    void Update() override;

    AppCore::MouseData MouseData() const override { return _mouseData; }
    MouseDataEvent& OnMouseTouchedEvent() override { return _onMouseTouchedEvent; }
    MouseDataEvent& OnMouseHoldEvent() override { return _onMouseHoldEvent; }
    MouseDataEvent& OnMouseReleasedEvent() override { return _onMouseReleasedEvent; }

private:
    AppCore::MouseData _mouseData;
    MouseDataEvent _onMouseTouchedEvent;
    MouseDataEvent _onMouseHoldEvent;
    MouseDataEvent _onMouseReleasedEvent;
    // Decided on the frame a press begins; while true, Update raises no events and leaves the
    // record alone, up to and including the release frame.
    bool _pressOverUI = false;
};

}  // namespace AppCore
