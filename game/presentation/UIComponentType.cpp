#include "game/presentation/UIComponentType.h"

#include <cstring>

namespace Vantora::ColorScheme {

namespace {

// By value; the reserved values have no name.
constexpr const char* kNames[UIComponentTypeEnd] = {
    "PlayToStartText",
    "SettingsButtonMainMenu",
    "ShopButtonMainMenu",
    "LeaderboardsButtonMainMenu",
    "PauseButton",
    "ProgressBarLevelProgress",
    "FinishText",
    "CoinsEarnedTitleText",
    "CoinsEarnedCounterText",
    "ShareButton",
    "NextLevelButton",
    "DoubleCoinsButton",
    "RestartButton",
    "ClosePanelButton",
    "PanelTitleText",
    "CharacterSkinShopItemButton",
    "ConfirmationPopup",
    "ConfirmButton",
    "DeclineButton",
    "ScoreCounterLevel",
    "ResumeGameButtonPause",
    "SettingsButtonPause",
    "MainMenuButtonPause",
    "SoundButtonSettings",
    "VibrationButtonSettings",
    "NightModeButtonSettings",
    "ToggleButton",
    "",
    "PanelBackground",
    "ResultPopup",
    "",
    "ReviveComponent",
    "LevelText",
    "CollectRewardButton",
    "DailyRewardMenuButton",
};

}  // namespace

bool IsUsed(UIComponentType type) {
    return ToString(type)[0] != '\0';
}

const char* ToString(UIComponentType type) {
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i < UIComponentTypeEnd ? kNames[i] : "";
}

bool ParseUIComponentType(const char* name, UIComponentType& out) {
    if (!name || name[0] == '\0') return false;
    for (int32_t i = 0; i < UIComponentTypeEnd; ++i) {
        if (std::strcmp(kNames[i], name) == 0) {
            out = static_cast<UIComponentType>(i);
            return true;
        }
    }
    return false;
}

}  // namespace Vantora::ColorScheme
