/*
 * Ties the UI component types to their names through one table, which also defines which values
 * count as in use. EnumNames hands that table to the engine's generic name helpers, and the three
 * functions after it go through those helpers rather than reading the table themselves. A type
 * added to the enumeration therefore needs a row here too, or it is treated like a reserved value.
 */
#include "game/presentation/UIComponentType.h"

namespace Vantora::ColorScheme {

namespace {

// The reserved values have no name.
constexpr Engine::EnumName<UIComponentType> kNames[] = {
    {"PlayToStartText", UIComponentType::PlayToStartText},
    {"SettingsButtonMainMenu", UIComponentType::SettingsButtonMainMenu},
    {"ShopButtonMainMenu", UIComponentType::ShopButtonMainMenu},
    {"LeaderboardsButtonMainMenu", UIComponentType::LeaderboardsButtonMainMenu},
    {"PauseButton", UIComponentType::PauseButton},
    {"ProgressBarLevelProgress", UIComponentType::ProgressBarLevelProgress},
    {"FinishText", UIComponentType::FinishText},
    {"CoinsEarnedTitleText", UIComponentType::CoinsEarnedTitleText},
    {"CoinsEarnedCounterText", UIComponentType::CoinsEarnedCounterText},
    {"ShareButton", UIComponentType::ShareButton},
    {"NextLevelButton", UIComponentType::NextLevelButton},
    {"DoubleCoinsButton", UIComponentType::DoubleCoinsButton},
    {"RestartButton", UIComponentType::RestartButton},
    {"ClosePanelButton", UIComponentType::ClosePanelButton},
    {"PanelTitleText", UIComponentType::PanelTitleText},
    {"CharacterSkinShopItemButton", UIComponentType::CharacterSkinShopItemButton},
    {"ConfirmationPopup", UIComponentType::ConfirmationPopup},
    {"ConfirmButton", UIComponentType::ConfirmButton},
    {"DeclineButton", UIComponentType::DeclineButton},
    {"ScoreCounterLevel", UIComponentType::ScoreCounterLevel},
    {"ResumeGameButtonPause", UIComponentType::ResumeGameButtonPause},
    {"SettingsButtonPause", UIComponentType::SettingsButtonPause},
    {"MainMenuButtonPause", UIComponentType::MainMenuButtonPause},
    {"SoundButtonSettings", UIComponentType::SoundButtonSettings},
    {"VibrationButtonSettings", UIComponentType::VibrationButtonSettings},
    {"NightModeButtonSettings", UIComponentType::NightModeButtonSettings},
    {"ToggleButton", UIComponentType::ToggleButton},
    {"PanelBackground", UIComponentType::PanelBackground},
    {"ResultPopup", UIComponentType::ResultPopup},
    {"ReviveComponent", UIComponentType::ReviveComponent},
    {"LevelText", UIComponentType::LevelText},
    {"CollectRewardButton", UIComponentType::CollectRewardButton},
    {"DailyRewardMenuButton", UIComponentType::DailyRewardMenuButton},
    {"DisabledButton", UIComponentType::DisabledButton},
};

}  // namespace

// The unnamed argument only selects this overload by its type; its value is ignored. Rows must be
// matched by their stored value and not by position: ReviveComponent is row 29 counted from 0, but
// its value is 31.
std::span<const Engine::EnumName<UIComponentType>> EnumNames(UIComponentType) {
    return kNames;
}

bool IsUsed(UIComponentType type) {
    // Having a name is the whole test, so 27 gives false and 28 gives true. UIThemeElement checks
    // its scene data with this.
    return Engine::NameOf(type) != nullptr;
}

const char* ToString(UIComponentType type) {
    const char* name = Engine::NameOf(type);
    // Never null, so callers can append the result straight to a std::string, as UIThemeElement
    // does in its error message.
    return name ? name : "";
}

bool ParseUIComponentType(const char* name, UIComponentType& out) {
    // A null name fails before ParseName is reached, and `out` is then left as it was.
    return name && Engine::ParseName(name, out);
}

}  // namespace Vantora::ColorScheme
