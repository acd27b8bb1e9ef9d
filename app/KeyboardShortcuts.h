#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

namespace Vantora::App {

// What a desktop player expects: Space or Enter presses the main button of the moment (start,
// retry, continue), a click on the waiting screen starts, Escape on the main menu quits, F3 shows
// or hides the on-screen log.
class KeyboardShortcuts final : public Engine::Behaviour {
public:
    std::function<void()> quit;

    void Update() override;

private:
    // The start key works once per visit of the menu, as the start button's page goes away.
    bool _startSent = false;
};

}  // namespace Vantora::App
