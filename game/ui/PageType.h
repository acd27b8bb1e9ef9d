#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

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
    Leaderboards = 8,
};

const char* ToString(PageType page);
// By name, for scene data and automation.
std::span<const Engine::EnumName<PageType>> EnumNames(PageType);

}  // namespace Vantora
