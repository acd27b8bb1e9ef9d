#pragma once

#include "framework/input/MouseData.h"

namespace AppCore {

// The touch service: the current press, and events when it starts, every frame it is held, and
// when it ends.
class IInputController {
public:
    virtual ~IInputController() = default;
    // A snapshot of the live record.
    virtual AppCore::MouseData MouseData() const = 0;
    virtual MouseDataEvent& OnMouseTouchedEvent() = 0;
    virtual MouseDataEvent& OnMouseHoldEvent() = 0;
    virtual MouseDataEvent& OnMouseReleasedEvent() = 0;
};

// Answers while no touch service is registered: no press, and events that are never raised.
class NullInputController final : public IInputController {
public:
    AppCore::MouseData MouseData() const override { return {}; }
    MouseDataEvent& OnMouseTouchedEvent() override { return _onMouseTouchedEvent; }
    MouseDataEvent& OnMouseHoldEvent() override { return _onMouseHoldEvent; }
    MouseDataEvent& OnMouseReleasedEvent() override { return _onMouseReleasedEvent; }

private:
    MouseDataEvent _onMouseTouchedEvent;
    MouseDataEvent _onMouseHoldEvent;
    MouseDataEvent _onMouseReleasedEvent;
};

}  // namespace AppCore
