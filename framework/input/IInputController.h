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

}  // namespace AppCore
