#pragma once

#include <optional>

#include "engine/core/Vector2.h"

namespace AppCore {

// A read-only view of one press: times, drag sums and the last per-frame movement, in screen pixels.
class IMouseData {
public:
    virtual ~IMouseData() = default;
    // False until the record has been advanced once in this press.
    virtual bool IsTouching() const = 0;
    // Game time and real time when the press began.
    virtual float TouchTimeScaled() const = 0;
    virtual float TouchTimeUnscaled() const = 0;
    virtual float SummaryDragDistance() const = 0;
    virtual Engine::Vector2 SummaryDragDelta() const = 0;
    virtual Engine::Vector2 FrameDragDelta() const = 0;
    // The pointer now, not as recorded.
    virtual Engine::Vector2 Position() const = 0;
    virtual std::optional<Engine::Vector2> PrevMousePos() const = 0;
    virtual float TouchDurationScaled() const = 0;
    virtual float TouchDurationUnscaled() const = 0;
};

}  // namespace AppCore
