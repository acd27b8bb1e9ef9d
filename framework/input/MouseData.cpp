/*
 * Builds the press record as a chain of values: GetDefault stamps the start times, and the
 * advancing constructor derives each next record from the last. Position and durations are read
 * live, so even a kept copy gives changing answers for them.
 */
#include "framework/input/MouseData.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace AppCore {

MouseData::MouseData(const MouseData& mouseData, Engine::Vector2 mousePos)
    : _isTouching(true),
      _touchTimeScaled(mouseData._touchTimeScaled),
      _touchTimeUnscaled(mouseData._touchTimeUnscaled),
      _previousFramePosition(mousePos) {
    // The first advance has no earlier position, so a press never starts with a jump.
    _frameDragDelta = mouseData._previousFramePosition ? mousePos - *mouseData._previousFramePosition
                                                       : Engine::Vector2::zero();
    _summaryDragDelta = mouseData._summaryDragDelta + _frameDragDelta;
    // Sums step lengths, so moving 5 right and 5 back gives distance 10 but a zero summary delta.
    _summaryDragDistance = mouseData._summaryDragDistance + _frameDragDelta.magnitude();
}

MouseData MouseData::GetDefaultFromUpdate() {
    return GetDefault(Engine::Time::time(), Engine::Time::unscaledTime());
}

MouseData MouseData::GetDefault(float touchTime, float touchTimeUnscaled) {
    MouseData data;
    data._touchTimeScaled = touchTime;
    data._touchTimeUnscaled = touchTimeUnscaled;
    return data;
}

Engine::Vector2 MouseData::Position() const {
    return Engine::Input::mousePosition();
}

float MouseData::TouchDurationScaled() const {
    return Engine::Time::time() - _touchTimeScaled;
}

float MouseData::TouchDurationUnscaled() const {
    return Engine::Time::unscaledTime() - _touchTimeUnscaled;
}

}  // namespace AppCore
