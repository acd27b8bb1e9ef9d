#include "game/ui/PageType.h"

namespace Vantora {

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
    }
    return "?";
}

}  // namespace Vantora
