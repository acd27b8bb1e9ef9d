#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vantora {

// The player's settings and characters. Every property reads or writes the saved data on each access;
// only the character previewed in the shop is kept in memory.
class PlayerData {
public:
    PlayerData() = delete;

    static bool NightMode();
    static void setNightMode(bool value);
    static bool Sound();
    static void setSound(bool value);
    static bool Vibration();
    static void setVibration(bool value);
    static bool InvertedControls();
    static void setInvertedControls(bool value);

    static int32_t CurrentCharacter();
    // Also brings the previewed character back in line.
    static void setCurrentCharacter(int32_t value);
    static int32_t CurrentPreviewCharacter();
    static void setCurrentPreviewCharacter(int32_t value);

    // Character 0 is unlocked on a fresh install.
    static std::vector<int32_t> UnlockedCharacters();
    static void setUnlockedCharacters(const std::vector<int32_t>& value);

    // Stores the setting, then re-applies the level and UI themes in the other variant.
    static void ChangeNightModeSettings(bool active);
    static void ChangeVibrationSettings(bool active);
    static void ChangeControlsSettings(bool active);
    // Stores the setting, then tells the sound controller.
    static void ChangeSoundSettings(bool active);

    static void UnlockCharacter(int32_t characterIndex);
    static void RemoveUnlockedCharacter(int32_t characterIndex);

    // Pieces that are not 32-bit decimal integers are skipped; order and duplicates are kept.
    static std::vector<int32_t> ParceFromString(std::string_view data);
    static std::string ParceToString(const std::vector<int32_t>& values);

private:
    static int32_t _currentPreviewCharacter;
};

}  // namespace Vantora
