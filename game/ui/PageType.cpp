/*
 * Gives page types their names in two forms: one name for a value, and a table that pairs names
 * with values. The two lists are separate, so a new page has to be added to both with the same
 * spelling.
 */
#include "game/ui/PageType.h"

namespace Vantora {

// The switch has no default, which lets compilers warn when an enumerator has no case.
const char* ToString(PageType page) {
    switch (page) {
        case PageType::MainMenu:
            return "MainMenu";
        case PageType::Gameplay:
            return "Gameplay";
        case PageType::Lose:
            return "Lose";
        case PageType::Win:
            return "Win";
        case PageType::Shop:
            return "Shop";
        case PageType::Settings:
            return "Settings";
        case PageType::Pause:
            return "Pause";
        case PageType::DailyReward:
            return "DailyReward";
        case PageType::Leaderboards:
            return "Leaderboards";
    }
    // Reached only by a value outside the enumerators, such as 9 cast to PageType.
    return "?";
}

// The argument's value is not used; its type alone selects this overload among those for other
// enums.
std::span<const Engine::EnumName<PageType>> EnumNames(PageType) {
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static constexpr Engine::EnumName<PageType> kNames[] = {{"MainMenu", PageType::MainMenu},
                                                            {"Gameplay", PageType::Gameplay},
                                                            {"Lose", PageType::Lose},
                                                            {"Win", PageType::Win},
                                                            {"Shop", PageType::Shop},
                                                            {"Settings", PageType::Settings},
                                                            {"Pause", PageType::Pause},
                                                            {"DailyReward", PageType::DailyReward},
                                                            {"Leaderboards", PageType::Leaderboards}};
    return kNames;
}

}  // namespace Vantora
