/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's events into one pointer and
 * a set of keys. Create builds everything or returns nullptr with a reason, and Handles undoes
 * whatever was opened so far. PumpEvents drains SDL's queue into _input; SdlInputDevice::Poll
 * pumps first and then reads that same state. The sizes kept by UpdateSize drive the conversion of
 * pointer positions, so they must be current before a pointer event is handled.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace Engine {

namespace {

// The arrows and W, A, S, D steer while held and walk the menus.
std::optional<Key> SteeringKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LEFT:
        case SDLK_a:
            return Key::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return Key::Right;
        case SDLK_UP:
        case SDLK_w:
            return Key::Up;
        case SDLK_DOWN:
        case SDLK_s:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The destructor also balances SDL_InitSubSystem, so one of these is made only after that call has
// succeeded.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Handles() {
        // The context goes before the window it was made for.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // Only video: the audio side keeps its own subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    // Without a Wayland session, skip its probe (libwayland complains on stderr). SDL_VIDEODRIVER
    // in the environment still wins.
    if (!std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen,dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL falls back to drivers that show nothing; a player needs a real screen unless one of those
    // was asked for by name (SDL_VIDEODRIVER=offscreen renders without a display).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The whole value is compared with the driver in use: "offscreen" lets the offscreen driver
    // through, while an unset variable does not.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        // No Handles exists yet, so the video subsystem is shut down by hand here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display available (set DISPLAY, or SDL_VIDEODRIVER=offscreen to draw without one)";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // From here on an early return destroys w, and Handles releases the context, window and video
    // subsystem as far as they exist.
    w->_handles = std::make_unique<Handles>();
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height of 0 or less is raised to 1.
    w->_handles->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    if (!w->_handles->window) {
        error = std::string("could not open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->_handles->context = SDL_GL_CreateContext(w->_handles->window);
    if (!w->_handles->context) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_handles->window, w->_handles->context);
    // epoxy reads the version from the current context, as ten times the major number plus the
    // minor: 3.3 gives 33 and 4.6 gives 46.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; this display offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    w->_title = options.title;
    w->_fullscreen = options.fullscreen;
    // Fills the sizes now, as no size event has been handled yet.
    w->UpdateSize();
    return w;
}

namespace {
Window* g_currentWindow = nullptr;
}

Window* Window::Current() {
    return g_currentWindow;
}

void Window::SetCurrent(Window* window) {
    g_currentWindow = window;
}

Window::~Window() {
    // A window that is no longer the current one leaves the pointer alone. The SDL objects go
    // afterwards, with _handles.
    if (g_currentWindow == this) g_currentWindow = nullptr;
}

void Window::setTitle(std::string title) {
    _title = std::move(title);
    SDL_SetWindowTitle(_handles->window, _title.c_str());
}

void Window::setFullscreen(bool on) {
    // SDL returns 0 on success; after a failure _fullscreen keeps its old value.
    if (SDL_SetWindowFullscreen(_handles->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        _fullscreen = on;
    // Reads the size at once instead of waiting for the size event to be pumped.
    UpdateSize();
}

void Window::UpdateSize() {
    SDL_GetWindowSize(_handles->window, &_windowWidth, &_windowHeight);
    SDL_GL_GetDrawableSize(_handles->window, &_drawableWidth, &_drawableHeight);
}

// For a 540 by 960 window with a 1080 by 1920 drawable both scales are 2: the point (10, 0)
// becomes (20, 1918) and (10, 959) becomes (20, 0). A window side of 0 gives scale 1 instead of a
// division by zero.
Vector2 Window::ToPixels(float x, float y, int windowWidth, int windowHeight, int drawableWidth,
                         int drawableHeight) {
    float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    float sy =
        windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
    // Row 0 of the window is the top one; it becomes the highest pixel row.
    return {x * sx, (static_cast<float>(windowHeight) - 1.0f - y) * sy};
}

void Window::PumpEvents() {
    SDL_Event e;
    // The sizes are read at each call, so a size change handled earlier in the loop applies to the
    // pointer events after it.
    auto mouse = [&](int x, int y) {
        return ToPixels(static_cast<float>(x), static_cast<float>(y), _windowWidth, _windowHeight,
                        _drawableWidth, _drawableHeight);
    };
    // SDL gives finger positions as fractions of the window, so they become window units first:
    // 0.5 across a width of 540 is 270.
    auto finger = [&](float nx, float ny) {
        return ToPixels(nx * static_cast<float>(_windowWidth), ny * static_cast<float>(_windowHeight),
                        _windowWidth, _windowHeight, _drawableWidth, _drawableHeight);
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                _closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) _closeRequested = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    _focusLost = true;
                    // Keys let go in another window never come back up here.
                    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) _input.SetKey(key, false);
                }
                break;
            // Touches also arrive as synthetic mouse events; the finger events below handle them.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    _input.Press(mouse(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    // Moves first, so the release happens where the button came up.
                    _input.MoveTo(mouse(e.button.x, e.button.y));
                    _input.Release();
                }
                break;
            case SDL_MOUSEMOTION:
                // While a finger is the primary pointer, mouse motion must not drag it away.
                if (e.motion.which != SDL_TOUCH_MOUSEID && _finger < 0)
                    _input.MoveTo(mouse(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
                // The first finger down becomes the primary pointer; others are ignored until it
                // lifts and _finger returns to -1.
                if (_finger < 0) {
                    _finger = static_cast<long long>(e.tfinger.fingerId);
                    _input.Press(finger(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (static_cast<long long>(e.tfinger.fingerId) == _finger)
                    _input.MoveTo(finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (static_cast<long long>(e.tfinger.fingerId) == _finger) {
                    _input.MoveTo(finger(e.tfinger.x, e.tfinger.y));
                    _finger = -1;
                    _input.Release();
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Steering keys follow both down and up, because they count while held. Repeats
                // change nothing, and the break keeps these keys out of the single presses below.
                if (auto held = SteeringKey(e.key.keysym.sym)) {
                    if (!e.key.repeat) _input.SetKey(*held, e.type == SDL_KEYDOWN);
                    break;
                }
                // The remaining keys count once a press, so releases and automatic repeats stop
                // here.
                if (e.key.repeat || e.type == SDL_KEYUP) break;
                if (e.key.keysym.sym == SDLK_SPACE) _input.PressKey(Key::Space);
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                    _input.PressKey((e.key.keysym.mod & KMOD_ALT) ? Key::AltEnter : Key::Enter);
                if (e.key.keysym.sym == SDLK_F11) _input.PressKey(Key::F11);
                if (e.key.keysym.sym == SDLK_TAB)
                    _input.PressKey((e.key.keysym.mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab);
                if (e.key.keysym.sym == SDLK_m) _input.PressKey(Key::M);
                if (e.key.keysym.sym == SDLK_ESCAPE) _input.PressKey(Key::Escape);
                if (e.key.keysym.sym == SDLK_F3) _input.PressKey(Key::F3);
                break;
            default:
                break;
        }
    }
}

bool Window::TakeFocusLost() {
    // Reading clears the flag, so several losses of focus between two calls are reported as one.
    bool lost = _focusLost;
    _focusLost = false;
    return lost;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_handles->window);
}

void SdlInputDevice::Poll(PointerState& pointer, std::vector<Key>& keysDown) {
    // Pumping first lets events that have arrived since the last pump count in this poll.
    _window.PumpEvents();
    _window._input.Poll(pointer, keysDown);
}

}  // namespace Engine
