#pragma once

#include <cstdint>

namespace Vantora {

// Declared with the body animation; nothing depends on it yet.
enum class Direction : int32_t { Right = 0, Left = 1, Up = 2, Down = 3 };

}  // namespace Vantora
