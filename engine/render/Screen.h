#pragma once

namespace Engine {

// Size of what the current render module draws into, in pixels (540x960 without one).
class Screen {
public:
    static int width();
    static int height();
};

}  // namespace Engine
