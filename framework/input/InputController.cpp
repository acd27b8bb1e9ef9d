#include "framework/input/InputController.h"

#include <cmath>

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace AppCore {

Engine::Vector2 SteeringInput::StickVelocity(float x, float y) const {
    Engine::Vector2 stick{x, -y};
    float deflection = std::min(stick.magnitude(), 1.0f);
    if (deflection <= _stickDeadZone || deflection <= 0) return {};
    float beyond = (deflection - _stickDeadZone) / (1.0f - _stickDeadZone);
    float rate = std::pow(beyond, _stickResponseExponent) * _stickPixelsPerSecond;
    return stick * (rate / stick.magnitude());
}

Engine::Vector2 SteeringInput::Velocity() const {
    using Engine::Input;
    using Engine::Key;
    Engine::Vector2 keys{static_cast<float>(Input::GetKey(Key::Right) - Input::GetKey(Key::Left)),
                         static_cast<float>(Input::GetKey(Key::Up) - Input::GetKey(Key::Down))};
    Engine::Vector2 velocity = keys * _keysPixelsPerSecond;
    if (Engine::Gamepads* pad = Engine::Gamepads::Current(); pad && pad->connected())
        velocity +=
            StickVelocity(pad->axis(Engine::GamepadAxis::LeftX), pad->axis(Engine::GamepadAxis::LeftY));
    return velocity;
}

// The engine reports the primary pointer only, so there is no multi-touch to switch off.
void InputController::Awake() {
    if (!Instance.Claim(*this, DuplicateRemoval::SceneObject)) return;
    _mouseData = AppCore::MouseData::GetDefaultFromUpdate();
}

// Three independent checks: a press that starts and is held in one frame gets both events.
void InputController::Update() {
    // A press that began on the UI (a button, a panel) is the UI's, not steering.
    if (Engine::Input::GetMouseButtonDown(0)) _pressOverUI = Engine::EventSystem::PressBeganOverUI();
    if (_pressOverUI) {
        if (Engine::Input::GetMouseButtonUp(0)) _pressOverUI = false;
        return;
    }
    if (Engine::Input::GetMouseButtonDown(0)) {
        _mouseData = AppCore::MouseData::GetDefaultFromUpdate();
        if (_onMouseTouchedEvent.HasListeners()) _onMouseTouchedEvent.Invoke(AppCore::MouseData(_mouseData));
    }
    if (Engine::Input::GetMouseButton(0)) {
        // Listeners see the record before this frame's advance, so the delta lags the pointer by a frame.
        if (_onMouseHoldEvent.HasListeners()) _onMouseHoldEvent.Invoke(AppCore::MouseData(_mouseData));
        _mouseData = AppCore::MouseData(_mouseData, Engine::Input::mousePosition());
    }
    if (Engine::Input::GetMouseButtonUp(0)) {
        if (_onMouseReleasedEvent.HasListeners())
            _onMouseReleasedEvent.Invoke(AppCore::MouseData(_mouseData));
        _mouseData = AppCore::MouseData::GetDefaultFromUpdate();
    }
    UpdateSteeringPress();
}

// Runs the same three checks as the pointer's, for the unseen pointer of the keys and the stick. The
// real pointer wins: a press of it ends the keys' press, and they start none while it is down.
// Paused time moves nothing, as a finger on the pause panel steers nothing.
void InputController::UpdateSteeringPress() {
    const bool pointerBusy = Engine::Input::GetMouseButton(0) || Engine::Input::GetMouseButtonUp(0);
    Engine::Vector2 velocity = Engine::Time::timeScale() > 0 ? _steering.Velocity() : Engine::Vector2{};
    const bool steering = !pointerBusy && (velocity.x != 0 || velocity.y != 0);
    if (steering && !_steeringPress) {
        _steeringPress = true;
        _steeringPosition = {};
        _mouseData = AppCore::MouseData::GetDefaultFromUpdate();
        if (_onMouseTouchedEvent.HasListeners()) _onMouseTouchedEvent.Invoke(AppCore::MouseData(_mouseData));
    }
    if (!_steeringPress) return;
    if (steering) {
        if (_onMouseHoldEvent.HasListeners()) _onMouseHoldEvent.Invoke(AppCore::MouseData(_mouseData));
        _steeringPosition += velocity * Engine::Time::deltaTime();
        _mouseData = AppCore::MouseData(_mouseData, _steeringPosition);
        return;
    }
    _steeringPress = false;
    // A real press took over: its touch already replaced the record.
    if (pointerBusy) return;
    if (_onMouseReleasedEvent.HasListeners()) _onMouseReleasedEvent.Invoke(AppCore::MouseData(_mouseData));
    _mouseData = AppCore::MouseData::GetDefaultFromUpdate();
}

}  // namespace AppCore
