/*
 * Turns game states, player spaces and button types into names, and button names back into values.
 * Both directions for buttons read one table, so they agree.
 */
#include "game/flow/GameState.h"

#include <cstring>

namespace Vantora {

namespace {
// Indexed by enum value, so the order must match UIButtonType: Shop is 2 and stands third. A new
// button also needs the 10 in both functions below raised.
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
    // The match is exact, case included, and out keeps its old value on a miss.
    return false;
}

}  // namespace Vantora
