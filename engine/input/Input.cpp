#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

void ScriptedInputDevice::Press(Vector2 position) {
    _position = position;
    if (!_pressed) _pendingDown = true;
    _pressed = true;
}

void ScriptedInputDevice::MoveTo(Vector2 position) {
    _position = position;
}

void ScriptedInputDevice::Release() {
    if (_pressed) _pendingUp = true;
    _pressed = false;
}

void ScriptedInputDevice::PressKey(Key key) {
    _keys.push_back(key);
}

void ScriptedInputDevice::Poll(PointerState& pointer, std::vector<Key>& keysDown) {
    // A press and release between two polls still shows as a down frame then an up frame.
    pointer.wentDown = _pendingDown;
    pointer.wentUp = _pendingUp && !_pendingDown;
    pointer.isDown = _pressed || _pendingDown;
    pointer.position = _position;
    _pendingDown = false;
    if (pointer.wentUp) _pendingUp = false;
    keysDown = std::move(_keys);
    _keys.clear();
}

namespace {
InputDevice* g_device = nullptr;
PointerState g_pointer;
std::vector<Key> g_keys;
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && g_pointer.wentDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && g_pointer.isDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && g_pointer.wentUp;
}
Vector2 Input::mousePosition() {
    return g_pointer.position;
}
bool Input::GetKeyDown(Key key) {
    return std::find(g_keys.begin(), g_keys.end(), key) != g_keys.end();
}

void Input::SetDevice(InputDevice* device) {
    g_device = device;
    g_pointer = {};
    g_keys.clear();
}
InputDevice* Input::device() {
    return g_device;
}

void Input::Poll() {
    bool wasDown = g_pointer.isDown;
    if (!g_device) {
        g_pointer.wentDown = g_pointer.wentUp = false;
        g_keys.clear();
        return;
    }
    g_device->Poll(g_pointer, g_keys);
    // A device that reports only `isDown` still yields the edges.
    if (g_pointer.isDown && !wasDown) g_pointer.wentDown = true;
    if (!g_pointer.isDown && wasDown) g_pointer.wentUp = true;
}

void Input::SetState(const PointerState& state) {
    g_pointer = state;
}

}  // namespace Engine
