/*
 * Reads one SDL game controller at a time and can feed a virtual one from code. Open starts SDL's
 * controller subsystem; after that Update must run regularly, as it refreshes SDL, replaces a lost
 * pad and works out button presses. Button queries answer from the last Update's snapshot, while
 * axis asks SDL directly. Removals and accepted rumbles are stored until a Take call collects and
 * clears them. Values set on the virtual pad travel through SDL and come back by the same path as
 * real hardware.
 */
#include "engine/input/Gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Not owned: SetCurrent just stores the pointer, and the destructor clears it if it still points
// to the dying object.
Gamepads* g_current = nullptr;

// Indexed by GamepadButton, as is kButtonNames, so the two tables and the enum must keep the same
// order: entry 3 is the d-pad's up button in both.
constexpr SDL_GameControllerButton kSdlButtons[] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
constexpr SDL_GameControllerAxis kSdlAxes[] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY};

constexpr std::string_view kButtonNames[] = {"a", "b", "start", "dpup", "dpdown", "dpleft", "dpright"};
constexpr std::string_view kAxisNames[] = {"leftx", "lefty"};

// The virtual pad accepts every rumble; the request itself is what tests look at.
int AcceptRumble(void*, Uint16, Uint16) {
    // Zero means success to SDL, which lets Gamepads::Rumble go on to record the request.
    return 0;
}

float AxisValue(Sint16 raw) {
    // Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, so it is
    // clamped.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// Matches the exact lower-case name; on failure button is left untouched.
bool ParseGamepadButton(std::string_view name, GamepadButton& button) {
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
        if (kButtonNames[i] == name) {
            button = static_cast<GamepadButton>(i);
            return true;
        }
    return false;
}

bool ParseGamepadAxis(std::string_view name, GamepadAxis& axis) {
    for (int i = 0; i < static_cast<int>(GamepadAxis::Count); ++i)
        if (kAxisNames[i] == name) {
            axis = static_cast<GamepadAxis>(i);
            return true;
        }
    return false;
}

// pad is the controller being read, virtualStick the simulated device being driven. Both can refer
// to the same device, each with its own open handle to close.
struct Gamepads::Handles {
    SDL_GameController* pad = nullptr;
    SDL_Joystick* virtualStick = nullptr;
    SDL_JoystickID virtualId = -1;
};

Gamepads::Gamepads() : _handles(std::make_unique<Handles>()) {}

std::unique_ptr<Gamepads> Gamepads::Open(std::string& error) {
    // A pad keeps working while another window has the focus (a second screen, a test's Xvfb).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // On success the destructor's SDL_QuitSubSystem balances this call; on failure no object
    // exists, so nothing is left to undo.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no game controllers (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Pads are read by polling in Update; headless nobody drains SDL's event queue.
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    return std::unique_ptr<Gamepads>(new Gamepads());
}

// Devices are closed before the subsystem that owns them shuts down.
Gamepads::~Gamepads() {
    if (g_current == this) g_current = nullptr;
    DetachVirtual();
    Close();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Also forgets the button state, so nothing stays held after a pad goes away and a button already
// held on the next pad counts as a new press.
void Gamepads::Close() {
    if (_handles->pad) SDL_GameControllerClose(_handles->pad);
    _handles->pad = nullptr;
    std::fill(std::begin(_held), std::end(_held), false);
    std::fill(std::begin(_down), std::end(_down), false);
}

// Meant to run once per frame: buttonDown is true for a single Update, so held states 0, 1, 1, 0
// give down states 0, 1, 0, 0.
void Gamepads::Update() {
    SDL_GameControllerUpdate();
    // Checked before the search below, so a replacement can be opened in the same call.
    // connected() may then stay true throughout, and only TakeRemoved reveals the swap.
    if (_handles->pad && !SDL_GameControllerGetAttached(_handles->pad)) {
        Close();
        _removed = true;
    }
    if (!_handles->pad) {
        // Takes the first device that opens; one that fails leaves pad null and the loop moves on.
        // With none found, the next Update searches again.
        for (int i = 0; i < SDL_NumJoysticks() && !_handles->pad; ++i)
            if (SDL_IsGameController(i)) _handles->pad = SDL_GameControllerOpen(i);
    }
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) {
        bool held = _handles->pad && SDL_GameControllerGetButton(_handles->pad, kSdlButtons[i]) != 0;
        // Has to come before _held is overwritten, as it compares with the previous Update.
        _down[i] = held && !_held[i];
        _held[i] = held;
    }
}

bool Gamepads::connected() const {
    return _handles->pad != nullptr;
}

bool Gamepads::canRumble() const {
    return _handles->pad && SDL_GameControllerHasRumble(_handles->pad);
}

float Gamepads::axis(GamepadAxis axis) const {
    if (!_handles->pad) return 0;
    return AxisValue(SDL_GameControllerGetAxis(_handles->pad, kSdlAxes[static_cast<int>(axis)]));
}

bool Gamepads::button(GamepadButton button) const {
    return _held[static_cast<int>(button)];
}

bool Gamepads::buttonDown(GamepadButton button) const {
    return _down[static_cast<int>(button)];
}

// Reading clears the flag, so several removals between two calls are reported once.
bool Gamepads::TakeRemoved() {
    bool removed = _removed;
    _removed = false;
    return removed;
}

// False without a pad, without rumble support or when SDL refuses. Both motors get the same level:
// strength 0.5 becomes 32768 of 65535, and 20 seconds is cut to 10.
bool Gamepads::Rumble(float strength, float seconds) {
    if (!canRumble()) return false;
    strength = std::clamp(strength, 0.0f, 1.0f);
    seconds = std::clamp(seconds, 0.0f, 10.0f);
    auto level = static_cast<Uint16>(std::lround(strength * 0xFFFF));
    auto ms = static_cast<Uint32>(std::lround(seconds * 1000.0f));
    if (SDL_GameControllerRumble(_handles->pad, level, level, ms) != 0) return false;
    // Stores the clamped values, and only for requests SDL accepted.
    _rumbles.push_back({strength, seconds});
    return true;
}

std::vector<RumbleRequest> Gamepads::TakeRumbles() {
    return std::exchange(_rumbles, {});
}

// Repeated calls succeed without adding a second device. Update opens the virtual pad for reading
// only if no other pad is already in use.
bool Gamepads::AttachVirtual(std::string& error) {
    if (_handles->virtualStick) return true;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Declares SDL's full axis and button range, because the setters below pass controller enum
    // values as raw joystick indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Vantora virtual pad";
    desc.Rumble = AcceptRumble;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        error = std::string("no virtual controller (") + SDL_GetError() + ")";
        return false;
    }
    _handles->virtualStick = SDL_JoystickOpen(index);
    if (!_handles->virtualStick) {
        error = std::string("the virtual controller does not open (") + SDL_GetError() + ")";
        // Without this the device would stay attached with no handle through which DetachVirtual
        // could find it.
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    // Device indices shift as devices come and go, while the instance id stays fixed;
    // DetachVirtual uses it to look up the current index.
    _handles->virtualId = SDL_JoystickInstanceID(_handles->virtualStick);
    return true;
}

// If pad was reading this device, the next Update finds it detached, closes it and sets the
// removed flag.
bool Gamepads::DetachVirtual() {
    if (!_handles->virtualStick) return false;
    SDL_JoystickClose(_handles->virtualStick);
    _handles->virtualStick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == _handles->virtualId) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    _handles->virtualId = -1;
    return true;
}

bool Gamepads::virtualAttached() const {
    return _handles->virtualStick != nullptr;
}

// Takes effect at the next Update, when SDL polls the device. A value of 0.5 is sent as 16384,
// which AxisValue turns back into about 0.5.
bool Gamepads::SetVirtualAxis(GamepadAxis axis, float value) {
    if (!_handles->virtualStick) return false;
    auto raw = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    return SDL_JoystickSetVirtualAxis(_handles->virtualStick, kSdlAxes[static_cast<int>(axis)], raw) == 0;
}

bool Gamepads::SetVirtualButton(GamepadButton button, bool down) {
    if (!_handles->virtualStick) return false;
    return SDL_JoystickSetVirtualButton(_handles->virtualStick, kSdlButtons[static_cast<int>(button)],
                                        down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

Gamepads* Gamepads::Current() {
    return g_current;
}

void Gamepads::SetCurrent(Gamepads* gamepads) {
    g_current = gamepads;
}

}  // namespace Engine
