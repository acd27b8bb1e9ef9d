#pragma once

#include <cstdint>

namespace Vantora {

// The reward a rewarded advertisement was shown for.
enum class RewardType : int32_t {
    None = 0,
    DoubleCoins = 1,
    PurchaseCharacterSkin = 2,
    Revive = 3,
};

}  // namespace Vantora
