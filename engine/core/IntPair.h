#pragma once

#include <cstdint>

namespace Engine {

// Two whole numbers read and passed together, such as a lower and an upper bound.
struct IntPair {
    int32_t x = 0, y = 0;
};

}  // namespace Engine
