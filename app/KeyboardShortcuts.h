#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Vantora::App {

// The desktop's conventions over the pages: the arrows walk a focus over the buttons, Space/Enter
// press the focused button or the shown page's primary one, Escape goes back (and asks "Quit?" on
// the menu), F11 and Alt+Enter toggle fullscreen, M toggles sound with a toast, F3 shows or hides
// the on-screen log, and losing the focus or the pad in flight pauses. A pad's A, B, Start and d-pad
// arrive here as Enter, Escape, Start and the arrows.
class KeyboardShortcuts final : public Engine::Behaviour {
public:
    std::function<void()> quit;
    std::function<void()> toggleFullscreen;

    void Update() override;
    // The window went to the background, or the pad went away.
    void FocusLost();

    // What a pointer's press and release over `object` would do; false when it is hidden, locked
    // or handles no press.
    static bool PressControl(Engine::GameObject* object);
    // Shown: active, and not faded out by a canvas group above it.
    static bool IsShown(const Engine::GameObject* object);
    static bool IsInteractable(const Engine::GameObject* object);

private:
    void ToggleSound();
    void WalkFocus();
    void PressPrimary();
    void GoBack();
};

}  // namespace Vantora::App
