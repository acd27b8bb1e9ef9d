#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace Vantora::ColorScheme {

// Which UI component an entry of a UI theme dresses. 27 and 30 are reserved: no component uses them.
enum class UIComponentType : int32_t {
    PlayToStartText = 0,
    SettingsButtonMainMenu = 1,
    ShopButtonMainMenu = 2,
    LeaderboardsButtonMainMenu = 3,
    PauseButton = 4,
    ProgressBarLevelProgress = 5,
    FinishText = 6,
    CoinsEarnedTitleText = 7,
    CoinsEarnedCounterText = 8,
    ShareButton = 9,
    NextLevelButton = 10,
    DoubleCoinsButton = 11,
    RestartButton = 12,
    ClosePanelButton = 13,
    PanelTitleText = 14,
    CharacterSkinShopItemButton = 15,
    ConfirmationPopup = 16,
    ConfirmButton = 17,
    DeclineButton = 18,
    ScoreCounterLevel = 19,
    ResumeGameButtonPause = 20,
    SettingsButtonPause = 21,
    MainMenuButtonPause = 22,
    SoundButtonSettings = 23,
    VibrationButtonSettings = 24,
    NightModeButtonSettings = 25,
    ToggleButton = 26,
    PanelBackground = 28,
    ResultPopup = 29,
    ReviveComponent = 31,
    LevelText = 32,
    CollectRewardButton = 33,
    DailyRewardMenuButton = 34,
    // A button the player cannot use yet: muted, its text still readable.
    DisabledButton = 35,
};

// One past the largest value.
inline constexpr int32_t UIComponentTypeEnd = 36;

std::span<const Engine::EnumName<UIComponentType>> EnumNames(UIComponentType);

// False for the reserved values and anything outside the enumeration.
bool IsUsed(UIComponentType type);
// The member's name; "" for a reserved or unknown value.
const char* ToString(UIComponentType type);
// Name to value; false when the name is unknown.
bool ParseUIComponentType(const char* name, UIComponentType& out);

}  // namespace Vantora::ColorScheme
