#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace AppCore {

class IDataManager;
class IPrefsManager;

// One property per saved key, read from and written to the service's plain store on every access.
// Absent keys read as 0 (0.0 for the score) or "".
class DataContainer {
public:
    // The service must outlive the container.
    explicit DataContainer(IDataManager& dataManager) : _dataManager(dataManager) {}

    int32_t CharacterIndex() const;
    void setCharacterIndex(int32_t value);
    // The coin balance is stored as a float; never stored below 0.
    float PlayerScore() const;
    void setPlayerScore(float value);
    // Never stored below 0.
    int32_t Level() const;
    void setLevel(int32_t value);
    int32_t ThemeIndex() const;
    void setThemeIndex(int32_t value);
    int32_t LevelThemeIndex() const;
    void setLevelThemeIndex(int32_t value);
    int32_t NightMode() const;
    void setNightMode(int32_t value);
    int32_t Vibration() const;
    void setVibration(int32_t value);
    int32_t Sound() const;
    void setSound(int32_t value);
    int32_t SoundVolume() const;
    void setSoundVolume(int32_t value);
    int32_t OpenedCharacters() const;
    void setOpenedCharacters(int32_t value);
    int32_t InvertedControls() const;
    void setInvertedControls(int32_t value);
    int32_t LastLetterIndex() const;
    void setLastLetterIndex(int32_t value);
    std::string AppInstallationTicks() const;
    void setAppInstallationTicks(std::string_view value);
    std::string DailyWordTimer() const;
    void setDailyWordTimer(std::string_view value);

private:
    IPrefsManager& Prefs() const;

    IDataManager& _dataManager;
};

}  // namespace AppCore
