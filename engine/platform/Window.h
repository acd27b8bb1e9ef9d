#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"

namespace Engine {

struct WindowOptions {
    std::string title = "Vantora";
    int width = 540;  // portrait, like a phone
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

// The game's window with its OpenGL 3.3 core context (current on the creating thread). It gathers
// the primary pointer (left mouse button or first touch) and the keys the game reads; an
// SdlInputDevice hands them to Input each frame.
class Window {
public:
    // nullptr and a one-line reason when there is no display or no suitable GL.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window the app opened (not owned); none when headless.
    static Window* Current();
    static void SetCurrent(Window* window);

    const std::string& title() const { return _title; }
    void setTitle(std::string title);
    bool fullscreen() const { return _fullscreen; }
    void setFullscreen(bool on);
    // Drawable size in pixels (may differ from the window size on high-density screens).
    int width() const { return _drawableWidth; }
    int height() const { return _drawableHeight; }

    // Drains the window system's events: size changes, close, pointer and keys. Safe to call more
    // than once a frame.
    void PumpEvents();
    bool closeRequested() const { return _closeRequested; }
    // The pointer and keys the window's events drive; automation presses keys here as a keyboard would.
    ScriptedInputDevice& input() { return _input; }
    // True once after the window lost the keyboard focus (another window came to the front).
    bool TakeFocusLost();
    void SwapBuffers();

    // Window coordinates (origin top left, in window units) to pixels from the bottom left.
    static Vector2 ToPixels(float x, float y, int windowWidth, int windowHeight, int drawableWidth,
                            int drawableHeight);

private:
    friend class SdlInputDevice;
    struct Handles;
    Window() = default;
    void UpdateSize();

    std::unique_ptr<Handles> _handles;
    std::string _title;
    bool _fullscreen = false;
    int _windowWidth = 0, _windowHeight = 0;
    int _drawableWidth = 0, _drawableHeight = 0;
    bool _closeRequested = false;
    bool _focusLost = false;

    // Events become presses, moves and keys on the same state machine scripts use, so a press and
    // release between two frames still shows as a down frame, then an up frame.
    ScriptedInputDevice _input;
    long long _finger = -1;  // the touch that is the primary pointer, -1: none
};

// Input from the window: Input::SetDevice(&device) in windowed runs.
class SdlInputDevice final : public InputDevice {
public:
    explicit SdlInputDevice(Window& window) : _window(window) {}
    void Poll(PointerState& pointer, std::vector<Key>& keysDown) override;
    void HeldKeys(std::vector<Key>& held) const override { _window._input.HeldKeys(held); }
    bool quitRequested() const override { return _window.closeRequested(); }

private:
    Window& _window;
};

}  // namespace Engine
