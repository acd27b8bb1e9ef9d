#include "game/flow/GameState.h"

#include <array>
#include <cstring>

namespace Vantora {

namespace {
constexpr const char* kButtonNames[] = {"MainMenu", "StartGame",  "Shop", "Leaderboards",
                                        "Restart",  "NextLevel",  "None", "SelectCharacterSkin",
                                        "Revive",   "DailyReward"};
}

const char* ToString(GameState state) {
    switch (state) {
        case GameState::WaitingInput:
            return "WaitingInput";
        case GameState::Gameplay:
            return "Gameplay";
        case GameState::Win:
            return "Win";
        case GameState::Lose:
            return "Lose";
        case GameState::Pause:
            return "Pause";
        case GameState::Tutorial:
            return "Tutorial";
    }
    return "?";
}

const char* ToString(PlayerSpace space) {
    return space == PlayerSpace::Portal ? "Portal" : "MainWorld";
}

const char* ToString(UIButtonType type) {
    auto i = static_cast<int>(type);
    return i >= 0 && i < 10 ? kButtonNames[i] : "?";
}

bool ParseUIButtonType(const char* name, UIButtonType& out) {
    for (int i = 0; i < 10; ++i) {
        if (std::strcmp(kButtonNames[i], name) == 0) {
            out = static_cast<UIButtonType>(i);
            return true;
        }
    }
    return false;
}

std::span<const Engine::EnumName<GameState>> EnumNames(GameState) {
    static constexpr Engine::EnumName<GameState> kNames[] = {{"WaitingInput", GameState::WaitingInput},
                                                             {"Gameplay", GameState::Gameplay},
                                                             {"Win", GameState::Win},
                                                             {"Lose", GameState::Lose},
                                                             {"Pause", GameState::Pause},
                                                             {"Tutorial", GameState::Tutorial}};
    return kNames;
}

std::span<const Engine::EnumName<UIButtonType>> EnumNames(UIButtonType) {
    static const auto kNames = [] {
        std::array<Engine::EnumName<UIButtonType>, 10> names{};
        for (int i = 0; i < 10; ++i) names[i] = {kButtonNames[i], static_cast<UIButtonType>(i)};
        return names;
    }();
    return kNames;
}

}  // namespace Vantora
