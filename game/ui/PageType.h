#pragma once

#include <cstdint>

namespace Vantora {

enum class PageType : int32_t {
    MainMenu = 0,
    Gameplay = 1,
    Lose = 2,
    Win = 3,
    Shop = 4,
    Settings = 5,
    Pause = 6,
    DailyReward = 7,
};

const char* ToString(PageType page);

}  // namespace Vantora
