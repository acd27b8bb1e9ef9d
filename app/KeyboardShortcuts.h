#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Vantora::App {

// The desktop's conventions over the pages: Space/Enter press the shown page's primary button,
// Escape goes back (or quits from the menu), F11 and Alt+Enter toggle fullscreen, M toggles sound,
// F3 shows or hides the on-screen log, and losing the focus in flight pauses.
class KeyboardShortcuts final : public Engine::Behaviour {
public:
    std::function<void()> quit;
    std::function<void()> toggleFullscreen;

    void Update() override;
    // The window went to the background.
    void FocusLost();

    // What a pointer's press and release over `object` would do; false when it is hidden, locked
    // or handles no press.
    static bool PressControl(Engine::GameObject* object);
    // Shown: active, and not faded out by a canvas group above it.
    static bool IsShown(const Engine::GameObject* object);
    static bool IsInteractable(const Engine::GameObject* object);
};

}  // namespace Vantora::App
