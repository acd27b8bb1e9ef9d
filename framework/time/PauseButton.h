#pragma once

#include "engine/scene/Component.h"

namespace AppCore {

// Sets the pause flag to a fixed value when clicked (pause on one button, resume on another).
class PauseButton final : public Engine::Component {
public:
    explicit PauseButton(bool isPaused) : _isPaused(isPaused) {}

    // Called by the UI when the button is clicked.
    void OnPointerClick();

private:
    bool _isPaused;
};

}  // namespace AppCore
