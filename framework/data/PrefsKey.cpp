/*
 * Turns a PrefsKey into the text its value is saved under. Both stores use it for their
 * PlayerPrefs keys, and EncryptedPrefs also appends its suffixes to it. The results are string
 * literals, so callers may keep the pointer.
 */
#include "framework/data/PrefsKey.h"

namespace AppCore {

const char* ToString(PrefsKey key) {
    // Without a default case, compilers that check enum switches can warn when a new key has no
    // text here.
    switch (key) {
        case PrefsKey::CharacterIndex_d_int:
            return "CharacterIndex_d_int";
        case PrefsKey::PlayerScore_d_int:
            return "PlayerScore_d_int";
        case PrefsKey::Level_d_int:
            return "Level_d_int";
        case PrefsKey::ThemeIndex_d_int:
            return "ThemeIndex_d_int";
        case PrefsKey::LevelThemeIndex_d_int:
            return "LevelThemeIndex_d_int";
        case PrefsKey::NightMode_d_int:
            return "NightMode_d_int";
        case PrefsKey::Vibration_d_int:
            return "Vibration_d_int";
        case PrefsKey::Sound_d_int:
            return "Sound_d_int";
        case PrefsKey::SoundVolume_d_int:
            return "SoundVolume_d_int";
        case PrefsKey::OpenedCharacters_d_int:
            return "OpenedCharacters_d_int";
        case PrefsKey::InvertedControls_d_int:
            return "InvertedControls_d_int";
        case PrefsKey::LastLetterIndex_d_int:
            return "LastLetterIndex_d_int";
        case PrefsKey::AppInstallationTicks_d_string:
            return "AppInstallationTicks_d_string";
        case PrefsKey::DailyWordTimer_d_string:
            return "DailyWordTimer_d_string";
    }
    // Reached only by a number cast to PrefsKey that matches no member.
    return "";
}

}  // namespace AppCore
