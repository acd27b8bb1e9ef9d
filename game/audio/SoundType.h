#pragma once

#include <cstdint>

namespace Vantora {

enum class SoundType : int32_t {
    ScoreCollected = 0,
    Crash = 1,
    SkinChanged = 2,
    Win = 3,
    Ambient = 4,
    Wind = 5,
    UIButtonTap = 6,
    Rocks = 7,
    FastMode = 8,
    ItemPickup = 9,
    Shoot1 = 10,
    Shoot2 = 11,
    Bird = 12,
};

}  // namespace Vantora
