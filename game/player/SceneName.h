#pragma once

#include <cstdint>

namespace AppCore {

// The game's scenes by name, as the scene service loads them.
enum class SceneName : int32_t {
    InitScene = 0,
    Main = 1,
    Portal = 2,
};

}  // namespace AppCore
