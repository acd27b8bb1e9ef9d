#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace Vantora {

enum class GameState : int32_t {
    WaitingInput = 0,
    Gameplay = 1,
    Win = 2,
    Lose = 3,
    Pause = 4,  // declared only: pausing is the time service's job, the state stays Gameplay
    Tutorial = 5,
};

enum class PlayerSpace : int32_t {
    MainWorld = 0,
    Portal = 1,
};

// The action a UI button sends.
enum class UIButtonType : int32_t {
    MainMenu = 0,
    StartGame = 1,
    Shop = 2,
    Leaderboards = 3,
    Restart = 4,
    NextLevel = 5,
    None = 6,
    SelectCharacterSkin = 7,
    Revive = 8,
    DailyReward = 9,
};

const char* ToString(GameState state);
const char* ToString(PlayerSpace space);
const char* ToString(UIButtonType type);
// Name to value; false when the name is unknown.
bool ParseUIButtonType(const char* name, UIButtonType& out);
// By name, for scene data.
std::span<const Engine::EnumName<GameState>> EnumNames(GameState);
std::span<const Engine::EnumName<UIButtonType>> EnumNames(UIButtonType);

}  // namespace Vantora
