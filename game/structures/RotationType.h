#pragma once

#include <cstdint>

namespace Vantora {

// The axis a part turns about. The axes are not normalised: Rotate_XY turns about (1, 1, 0) itself.
enum class RotationType : int32_t {
    Rotate_X = 0,
    Rotate_Y = 1,
    Rotate_Z = 2,
    Rotate_XY = 3,
    Rotate_XZ = 4,
    Rotate_YZ = 5,
    Random = 6,
    Disable = 7,
};

}  // namespace Vantora
