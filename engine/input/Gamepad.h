#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class GamepadButton { A, B, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
// Axes answer -1..1; LeftY is positive when the stick is pushed down, as SDL reports it.
enum class GamepadAxis { LeftX, LeftY, Count };

bool ParseGamepadButton(std::string_view name, GamepadButton& button);
bool ParseGamepadAxis(std::string_view name, GamepadAxis& axis);

// One rumble the game asked a pad for.
struct RumbleRequest {
    float strength = 0;  // 0..1
    float seconds = 0;
};

// The first game controller connected, through SDL's game-controller API. Pads may come and go at
// any time: every Update looks for one when none is open and lets go of one that was unplugged.
// A virtual controller (SDL's virtual joystick) stands in for a real pad in tests and automation.
class Gamepads {
public:
    // nullptr and a reason when SDL's game-controller subsystem cannot start.
    static std::unique_ptr<Gamepads> Open(std::string& error);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Hot-plug and this frame's buttons; Input::Poll calls it once a frame.
    void Update();
    bool connected() const;
    bool canRumble() const;
    float axis(GamepadAxis axis) const;
    bool button(GamepadButton button) const;
    // Went down since the last Update.
    bool buttonDown(GamepadButton button) const;
    // True once after the pad in use went away.
    bool TakeRemoved();

    // False when no pad is connected or it cannot rumble.
    bool Rumble(float strength, float seconds);
    // The rumbles a pad accepted since the last call.
    std::vector<RumbleRequest> TakeRumbles();

    bool AttachVirtual(std::string& error);
    bool DetachVirtual();
    bool virtualAttached() const;
    bool SetVirtualAxis(GamepadAxis axis, float value);
    bool SetVirtualButton(GamepadButton button, bool down);

    // The pads the app opened (not owned); none reads as no pad.
    static Gamepads* Current();
    static void SetCurrent(Gamepads* gamepads);

private:
    struct Handles;
    Gamepads();
    void Close();
    std::unique_ptr<Handles> _handles;
    bool _held[static_cast<int>(GamepadButton::Count)] = {};
    bool _down[static_cast<int>(GamepadButton::Count)] = {};
    bool _removed = false;
    std::vector<RumbleRequest> _rumbles;
};

}  // namespace Engine
