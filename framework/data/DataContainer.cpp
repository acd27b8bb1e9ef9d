/*
 * Gives each saved key a typed getter and setter that go straight to the preferences store.
 * Nothing is cached, so a value changed through another path shows on the next read. The score and
 * level setters clamp at 0 and the other setters pass values through, which leaves their ranges to
 * the callers. The two halves of a pair have to agree on both the key and the stored type.
 */
#include "framework/data/DataContainer.h"

#include <algorithm>

#include "framework/data/IDataManager.h"

namespace AppCore {

// The store is fetched on use because the manager passes itself in while it is still being
// constructed. Being const protects only the container; the store handed out is writable.
IPrefsManager& DataContainer::Prefs() const {
    return _dataManager.DefaultPrefsManager();
}

int32_t DataContainer::CharacterIndex() const {
    return Prefs().GetInt(PrefsKey::CharacterIndex_d_int);
}
void DataContainer::setCharacterIndex(int32_t value) {
    Prefs().SetInt(PrefsKey::CharacterIndex_d_int, value);
}

// The key's name ends in int, but the value is a float on both sides; reading it with GetInt would
// ask for the wrong type.
float DataContainer::PlayerScore() const {
    return Prefs().GetFloat(PrefsKey::PlayerScore_d_int);
}
// 12.5 is stored as it is and -3 as 0. The std::max form used for the level would let a NaN
// through, since comparing with NaN is false.
void DataContainer::setPlayerScore(float value) {
    // Written so that a NaN and -0 are stored as 0 too.
    Prefs().SetFloat(PrefsKey::PlayerScore_d_int, value > 0.0f ? value : 0.0f);
}

int32_t DataContainer::Level() const {
    return Prefs().GetInt(PrefsKey::Level_d_int);
}
void DataContainer::setLevel(int32_t value) {
    // Clamps on writing only: -3 is stored as 0, while Level() answers whatever the store holds.
    Prefs().SetInt(PrefsKey::Level_d_int, std::max(value, 0));
}

int32_t DataContainer::ThemeIndex() const {
    return Prefs().GetInt(PrefsKey::ThemeIndex_d_int);
}
void DataContainer::setThemeIndex(int32_t value) {
    Prefs().SetInt(PrefsKey::ThemeIndex_d_int, value);
}

int32_t DataContainer::LevelThemeIndex() const {
    return Prefs().GetInt(PrefsKey::LevelThemeIndex_d_int);
}
void DataContainer::setLevelThemeIndex(int32_t value) {
    Prefs().SetInt(PrefsKey::LevelThemeIndex_d_int, value);
}

int32_t DataContainer::NightMode() const {
    return Prefs().GetInt(PrefsKey::NightMode_d_int);
}
void DataContainer::setNightMode(int32_t value) {
    Prefs().SetInt(PrefsKey::NightMode_d_int, value);
}

int32_t DataContainer::Vibration() const {
    return Prefs().GetInt(PrefsKey::Vibration_d_int);
}
void DataContainer::setVibration(int32_t value) {
    Prefs().SetInt(PrefsKey::Vibration_d_int, value);
}

int32_t DataContainer::Sound() const {
    return Prefs().GetInt(PrefsKey::Sound_d_int);
}
void DataContainer::setSound(int32_t value) {
    Prefs().SetInt(PrefsKey::Sound_d_int, value);
}

int32_t DataContainer::SoundVolume() const {
    return Prefs().GetInt(PrefsKey::SoundVolume_d_int);
}
void DataContainer::setSoundVolume(int32_t value) {
    Prefs().SetInt(PrefsKey::SoundVolume_d_int, value);
}

int32_t DataContainer::OpenedCharacters() const {
    return Prefs().GetInt(PrefsKey::OpenedCharacters_d_int);
}
void DataContainer::setOpenedCharacters(int32_t value) {
    Prefs().SetInt(PrefsKey::OpenedCharacters_d_int, value);
}

int32_t DataContainer::InvertedControls() const {
    return Prefs().GetInt(PrefsKey::InvertedControls_d_int);
}
void DataContainer::setInvertedControls(int32_t value) {
    Prefs().SetInt(PrefsKey::InvertedControls_d_int, value);
}

int32_t DataContainer::LastLetterIndex() const {
    return Prefs().GetInt(PrefsKey::LastLetterIndex_d_int);
}
void DataContainer::setLastLetterIndex(int32_t value) {
    Prefs().SetInt(PrefsKey::LastLetterIndex_d_int, value);
}

std::string DataContainer::AppInstallationTicks() const {
    return Prefs().GetString(PrefsKey::AppInstallationTicks_d_string);
}
// The text is stored without parsing, so a reader that expects a number must cope with other
// content.
void DataContainer::setAppInstallationTicks(std::string_view value) {
    Prefs().SetString(PrefsKey::AppInstallationTicks_d_string, value);
}

std::string DataContainer::DailyWordTimer() const {
    return Prefs().GetString(PrefsKey::DailyWordTimer_d_string);
}
void DataContainer::setDailyWordTimer(std::string_view value) {
    Prefs().SetString(PrefsKey::DailyWordTimer_d_string, value);
}

}  // namespace AppCore
