#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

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

inline constexpr Engine::EnumName<RotationType> kRotationTypeNames[] = {
    {"Rotate_X", RotationType::Rotate_X},   {"Rotate_Y", RotationType::Rotate_Y},
    {"Rotate_Z", RotationType::Rotate_Z},   {"Rotate_XY", RotationType::Rotate_XY},
    {"Rotate_XZ", RotationType::Rotate_XZ}, {"Rotate_YZ", RotationType::Rotate_YZ},
    {"Random", RotationType::Random},       {"Disable", RotationType::Disable},
};
inline std::span<const Engine::EnumName<RotationType>> EnumNames(RotationType) {
    return kRotationTypeNames;
}

}  // namespace Vantora
