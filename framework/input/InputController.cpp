#include "framework/input/InputController.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace AppCore {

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
}

}  // namespace AppCore
