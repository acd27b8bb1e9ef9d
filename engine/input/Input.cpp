/*
 * Turns pointer, key and pad input into one per-frame state that the static getters read.
 * Input::Poll lets the current device fill that state, adds the pad's buttons as keys, then
 * derives pointer edges the device left out. The scripted device queues what code asks for between
 * polls and hands it over in its own Poll. Getters answer from the last Poll or SetState, so Poll
 * has to run before a frame's readers.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/Gamepad.h"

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

void ScriptedInputDevice::SetKey(Key key, bool down) {
    auto held = std::find(_held.begin(), _held.end(), key);
    // Repeating the same state does nothing, so a key held over many calls gives one down edge.
    // PressKey skips the held list, which is why a tapped key answers GetKeyDown but not GetKey.
    if (down && held == _held.end()) {
        _held.push_back(key);
        _keys.push_back(key);
    } else if (!down && held != _held.end()) {
        _held.erase(held);
    }
}

namespace {
// Listed in the order of Key, since ParseKey casts the index: "F11" at 4 is Key::F11. The assert
// below checks the count only, not the order.
constexpr std::string_view kKeyNames[] = {"Space", "Enter", "Escape", "F3",    "F11", "AltEnter", "M", "Left",
                                          "Right", "Up",    "Down",   "Start", "Tab", "ShiftTab"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));
}  // namespace

bool ParseKey(std::string_view name, Key& key) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == name) {
            key = static_cast<Key>(i);
            return true;
        }
    // The letters a left hand steers with.
    static constexpr std::pair<std::string_view, Key> kLetters[] = {
        {"W", Key::Up}, {"A", Key::Left}, {"S", Key::Down}, {"D", Key::Right}};
    for (const auto& [letter, k] : kLetters)
        if (letter == name) {
            key = k;
            return true;
        }
    return false;
}

void ScriptedInputDevice::Poll(PointerState& pointer, std::vector<Key>& keysDown) {
    // A press and release between two polls still shows as a down frame then an up frame.
    pointer.wentDown = _pendingDown;
    // The up edge waits while a down edge is being reported. A click between polls gives wentDown
    // and isDown first, then wentUp alone on the next poll.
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
std::vector<Key> g_held;

// A pad's buttons are the keys a desktop player would press for the same thing.
void AddPadKeys(Gamepads& pad) {
    pad.Update();
    static constexpr std::pair<GamepadButton, Key> kPadKeys[] = {
        {GamepadButton::A, Key::Enter},        {GamepadButton::B, Key::Escape},
        {GamepadButton::Start, Key::Start},    {GamepadButton::DpadUp, Key::Up},
        {GamepadButton::DpadDown, Key::Down},  {GamepadButton::DpadLeft, Key::Left},
        {GamepadButton::DpadRight, Key::Right}};
    for (const auto& [button, key] : kPadKeys) {
        if (pad.buttonDown(button)) g_keys.push_back(key);
        if (pad.button(button)) g_held.push_back(key);
    }
}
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
bool Input::GetKey(Key key) {
    return std::find(g_held.begin(), g_held.end(), key) != g_held.end();
}

void Input::SetDevice(InputDevice* device) {
    g_device = device;
    // A pointer left down here would make the next Poll report a release the new device never had.
    g_pointer = {};
    g_keys.clear();
    g_held.clear();
}
InputDevice* Input::device() {
    return g_device;
}

void Input::Poll() {
    bool wasDown = g_pointer.isDown;
    if (!g_device) {
        // Only the edges are cleared; isDown and position stay as they were.
        g_pointer.wentDown = g_pointer.wentUp = false;
        g_keys.clear();
        g_held.clear();
    } else {
        g_device->Poll(g_pointer, g_keys);
        g_device->HeldKeys(g_held);
    }
    // Comes after the device, which overwrites both key lists; pad keys are appended to them.
    if (Gamepads* pad = Gamepads::Current()) AddPadKeys(*pad);
    if (!g_device) return;
    // A device that reports only `isDown` still yields the edges.
    if (g_pointer.isDown && !wasDown) g_pointer.wentDown = true;
    if (!g_pointer.isDown && wasDown) g_pointer.wentUp = true;
}

void Input::SetState(const PointerState& state) {
    g_pointer = state;
}

}  // namespace Engine
