#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace Engine {

// The primary pointer (left mouse button or first touch) as seen in one frame.
// Positions are in pixels with the origin at the bottom left of the screen.
struct PointerState {
    bool wentDown = false;
    bool isDown = false;
    bool wentUp = false;
    Vector2 position;
};

// Keys a desktop player uses besides the pointer.
// AltEnter is Enter pressed with Alt held (the desktop fullscreen shortcut), not also an Enter;
// ShiftTab is Tab with Shift held.
// W, A, S and D arrive as Up, Left, Down and Right; a pad's d-pad too, and its A, B and Start as
// Enter, Escape and Start.
enum class Key {
    Space,
    Enter,
    Escape,
    F3,
    F11,
    AltEnter,
    M,
    Left,
    Right,
    Up,
    Down,
    Start,
    Tab,
    ShiftTab,
    Count
};

// Names as automation spells them ("Right", "Enter", ...); false for an unknown name.
bool ParseKey(std::string_view name, Key& key);

// A source of input, polled once a frame by the player loop.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    // Called at the start of a frame; fills `pointer` and the keys that went down this frame.
    virtual void Poll(PointerState& pointer, std::vector<Key>& keysDown) = 0;
    // The keys held down after the last Poll.
    virtual void HeldKeys(std::vector<Key>& held) const { held.clear(); }
    // Asked to end the program (window closed).
    virtual bool quitRequested() const { return false; }
};

// Pointer and keys driven by code: tests, automation and the autopilot.
class ScriptedInputDevice final : public InputDevice {
public:
    void Press(Vector2 position);
    void MoveTo(Vector2 position);
    void Release();
    // A key that goes down and comes straight back up.
    void PressKey(Key key);
    // A key held from `down` until it is let go.
    void SetKey(Key key, bool down);
    void Poll(PointerState& pointer, std::vector<Key>& keysDown) override;
    void HeldKeys(std::vector<Key>& held) const override { held = _held; }
    bool isPressed() const { return _pressed; }
    Vector2 position() const { return _position; }

private:
    bool _pressed = false;
    bool _pendingDown = false, _pendingUp = false;
    Vector2 _position;
    std::vector<Key> _keys;
    std::vector<Key> _held;
};

// What game code reads. The app chooses the device; frames poll it.
class Input {
public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector2 mousePosition();
    static bool GetKeyDown(Key key);
    // Held this frame (a key, or the pad's d-pad for the arrows).
    static bool GetKey(Key key);

    static void SetDevice(InputDevice* device);
    static InputDevice* device();
    // Reads the device into this frame's state; the input module calls it once a frame.
    static void Poll();
    // Overrides this frame's state directly (tests of components that read Input).
    static void SetState(const PointerState& state);
};

}  // namespace Engine
