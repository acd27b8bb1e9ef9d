#pragma once

#include "engine/core/Rect.h"

namespace Engine {

// Size of what the current render module draws into, in pixels (540x960 without one).
class Screen {
public:
    static int width();
    static int height();
    // The part of the screen clear of notches and rounded corners, in pixels from the bottom left;
    // the whole screen on desktop.
    static Rect safeArea();
};

}  // namespace Engine
