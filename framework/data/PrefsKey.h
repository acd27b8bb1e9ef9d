#pragma once

#include <array>
#include <cstdint>

namespace AppCore {

// The saved keys. Each member's name is the text it is stored under (<Property>_<store>_<type>),
// so names and values are the saved format and never change.
enum class PrefsKey : int32_t {
    CharacterIndex_d_int = 0,
    PlayerScore_d_int = 1,  // holds a float
    Level_d_int = 2,
    ThemeIndex_d_int = 3,
    LevelThemeIndex_d_int = 4,
    NightMode_d_int = 5,
    Vibration_d_int = 6,
    Sound_d_int = 7,
    SoundVolume_d_int = 8,
    OpenedCharacters_d_int = 9,
    InvertedControls_d_int = 10,
    LastLetterIndex_d_int = 11,
    AppInstallationTicks_d_string = 12,
    DailyWordTimer_d_string = 13,
};

// Every member, in ascending order.
inline constexpr std::array<PrefsKey, 14> AllPrefsKeys = {
    PrefsKey::CharacterIndex_d_int,
    PrefsKey::PlayerScore_d_int,
    PrefsKey::Level_d_int,
    PrefsKey::ThemeIndex_d_int,
    PrefsKey::LevelThemeIndex_d_int,
    PrefsKey::NightMode_d_int,
    PrefsKey::Vibration_d_int,
    PrefsKey::Sound_d_int,
    PrefsKey::SoundVolume_d_int,
    PrefsKey::OpenedCharacters_d_int,
    PrefsKey::InvertedControls_d_int,
    PrefsKey::LastLetterIndex_d_int,
    PrefsKey::AppInstallationTicks_d_string,
    PrefsKey::DailyWordTimer_d_string,
};

// The member's name, which is also its stored key text; "" for a value outside the enumeration.
const char* ToString(PrefsKey key);

}  // namespace AppCore
