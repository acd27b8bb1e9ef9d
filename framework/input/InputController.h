#pragma once

#include "engine/scene/Component.h"
#include "framework/input/IInputController.h"
#include "framework/services/ServiceInstance.h"

namespace AppCore {

// How keys and a pad's stick steer: they move an unseen pointer, pressed while they are held, so a
// key or a stick makes the same press, drag and release a finger does.
struct SteeringInput {
    float _keysPixelsPerSecond = 0;
    float _stickPixelsPerSecond = 0;
    // Stick deflections below this (0..1) steer nothing.
    float _stickDeadZone = 0;
    // Beyond the dead zone the rate follows deflection^exponent: finer near the centre.
    float _stickResponseExponent = 0;

    template <typename V>
    void Fields(V& v) {
        v("_keysPixelsPerSecond", _keysPixelsPerSecond, 0, 100000);
        v("_stickPixelsPerSecond", _stickPixelsPerSecond, 0, 100000);
        v("_stickDeadZone", _stickDeadZone, 0, 0.95);
        v("_stickResponseExponent", _stickResponseExponent, 0.1, 10);
    }

    // The unseen pointer's speed in pixels per second (x right, y up) for the held keys and the
    // pad's left stick.
    Engine::Vector2 Velocity() const;
    // A stick deflection (SDL's axes: y down) as a pointer speed.
    Engine::Vector2 StickVelocity(float x, float y) const;
};

// Reads the engine's primary pointer once a frame and keeps the record of the current press.
class InputController final : public Engine::Component, public IInputController {
public:
    static inline ServiceInstance<IInputController, NullInputController> Instance;

    // Scene data
    SteeringInput _steering;

    template <typename V>
    void Fields(V& v) {
        v("_steering", _steering);
    }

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
    bool _pressOverUI = false;
    // The keys' or stick's press, and where its unseen pointer has got to.
    bool _steeringPress = false;
    Engine::Vector2 _steeringPosition;
    void UpdateSteeringPress();
};

}  // namespace AppCore
