/*
 * Keeps the player's settings and character choices in saved preferences. Switches are stored as
 * the integers 1 and 0 through the data manager's store, while the unlocked characters are one
 * comma-separated string under their own key. The Change functions store a switch first and then,
 * for night mode and sound, notify the manager concerned. Unlocking and removing read the whole
 * list, edit the copy and write it back.
 */
#include "game/score/PlayerData.h"

#include <algorithm>
#include <charconv>

#include "engine/storage/PrefsStore.h"
#include "framework/data/DataManager.h"
#include "game/audio/AudioController.h"
#include "game/presentation/ColorSchemeManager.h"

namespace Vantora {

using AppCore::PrefsKey;

// Starts at 0 in each run and is not loaded from the saved character; the two setters below are
// what change it.
int32_t PlayerData::_currentPreviewCharacter = 0;

namespace {

// Not a PrefsKey: the unlocked characters have their own key, a list of indexes.
constexpr const char* kOpenedCharactersKey = "OpenedCharacters";

AppCore::IPrefsManager& Prefs() {
    return AppCore::DataManager::Instance->DefaultPrefsManager();
}

bool GetBool(PrefsKey key, bool defaultValue) {
    // Exactly 1 means true; a stored 2 or -1 reads as false.
    return Prefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetBool(PrefsKey key, bool value) {
    Prefs().SetInt(key, value ? 1 : 0);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// An optional sign and decimal digits, with white space around; false for anything else or out of range.
bool ParseInt(std::string_view piece, int32_t& value) {
    while (!piece.empty() && IsSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
    // from_chars takes a minus but not a plus.
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        // Once the plus is gone, from_chars would accept "+-5" as -5, so a second sign is refused
        // here.
        if (!piece.empty() && piece.front() == '-') return false;
    }
    if (piece.empty()) return false;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Both tests are needed: "12abc" parses without error but stops early, and 3000000000 is
    // consumed whole but is out of range.
    return error == std::errc() && end == piece.data() + piece.size();
}

}  // namespace

bool PlayerData::NightMode() {
    return GetBool(PrefsKey::NightMode_d_int, false);
}
void PlayerData::setNightMode(bool value) {
    SetBool(PrefsKey::NightMode_d_int, value);
}

bool PlayerData::Sound() {
    // Sound and vibration default to on, night mode and inverted controls to off.
    return GetBool(PrefsKey::Sound_d_int, true);
}
void PlayerData::setSound(bool value) {
    SetBool(PrefsKey::Sound_d_int, value);
}

bool PlayerData::Vibration() {
    return GetBool(PrefsKey::Vibration_d_int, true);
}
void PlayerData::setVibration(bool value) {
    SetBool(PrefsKey::Vibration_d_int, value);
}

bool PlayerData::InvertedControls() {
    return GetBool(PrefsKey::InvertedControls_d_int, false);
}
void PlayerData::setInvertedControls(bool value) {
    SetBool(PrefsKey::InvertedControls_d_int, value);
}

int32_t PlayerData::CurrentCharacter() {
    return Prefs().GetInt(PrefsKey::CharacterIndex_d_int, 0);
}
void PlayerData::setCurrentCharacter(int32_t value) {
    _currentPreviewCharacter = value;
    Prefs().SetInt(PrefsKey::CharacterIndex_d_int, value);
}

int32_t PlayerData::CurrentPreviewCharacter() {
    return _currentPreviewCharacter;
}
void PlayerData::setCurrentPreviewCharacter(int32_t value) {
    _currentPreviewCharacter = value;
}

std::vector<int32_t> PlayerData::UnlockedCharacters() {
    // The default "0" parses to a list holding character 0, which is what makes it unlocked before
    // anything is saved.
    return ParceFromString(Engine::PlayerPrefs::GetString(kOpenedCharactersKey, "0"));
}
void PlayerData::setUnlockedCharacters(const std::vector<int32_t>& value) {
    Engine::PlayerPrefs::SetString(kOpenedCharactersKey, ParceToString(value));
}

void PlayerData::ChangeNightModeSettings(bool active) {
    // Must come before the theme updates, since neither call is passed the new value.
    setNightMode(active);
    ColorScheme::ColorSchemeManager::Instance->UpdateLevelTheme(false);
    ColorScheme::ColorSchemeManager::Instance->UpdateUITheme(false);
}

void PlayerData::ChangeVibrationSettings(bool active) {
    setVibration(active);
}

void PlayerData::ChangeControlsSettings(bool active) {
    setInvertedControls(active);
}

void PlayerData::ChangeSoundSettings(bool active) {
    setSound(active);
    AudioController::Instance->SoundEnabled(active);
}

void PlayerData::UnlockCharacter(int32_t characterIndex) {
    std::vector<int32_t> unlocked = UnlockedCharacters();
    // An index already present returns without a write, so unlocking twice adds no duplicate.
    if (std::find(unlocked.begin(), unlocked.end(), characterIndex) != unlocked.end()) return;
    unlocked.push_back(characterIndex);
    setUnlockedCharacters(unlocked);
}

void PlayerData::RemoveUnlockedCharacter(int32_t characterIndex) {
    std::vector<int32_t> unlocked = UnlockedCharacters();
    const auto it = std::find(unlocked.begin(), unlocked.end(), characterIndex);
    if (it == unlocked.end()) return;
    // Erases the first match; if the saved text held the index twice, the later one stays.
    unlocked.erase(it);
    setUnlockedCharacters(unlocked);
}

std::vector<int32_t> PlayerData::ParceFromString(std::string_view data) {
    std::vector<int32_t> values;
    // Takes one piece per pass: "0, 3,x,3" gives 0, 3 and 3, with "x" dropped. Empty text is a
    // single empty piece, which ParseInt refuses, so the result is an empty list.
    while (true) {
        const size_t comma = data.find(',');
        int32_t value = 0;
        // With no comma left, substr runs to the end of the text, so the last piece is parsed
        // before the loop breaks.
        if (ParseInt(data.substr(0, comma), value)) values.push_back(value);
        if (comma == std::string_view::npos) break;
        data.remove_prefix(comma + 1);
    }
    return values;
}

std::string PlayerData::ParceToString(const std::vector<int32_t>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        // The separator goes before all but the first value, so 0, 2, 5 becomes "0,2,5" with no
        // trailing comma, and an empty list becomes "".
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

}  // namespace Vantora
