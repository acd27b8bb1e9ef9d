/*
 * Checks how the player's settings and unlocked characters travel from the static PlayerData calls
 * through the DataManager into the current prefs store and back. Most tests use a store in memory;
 * the persistence tests use a database file, one with ill-fitting rows and one that is closed and
 * reopened. A store must be made current and a DataManager must exist before anything is saved.
 * The fakes for themes and sounds write into one shared list, which is how the order of storing
 * and notifying is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "engine/storage/SqlitePrefsStore.h"
#include "framework/data/DataManager.h"
#include "game/audio/AudioController.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/score/PlayerData.h"
#include "tests/engine/SavedRows.h"

using namespace Vantora;

namespace {

namespace fs = std::filesystem;

// Gives the same secret on each call. The reopening test relies on this, as it builds two
// DataManagers in turn over one file.
AppCore::EncryptedPrefsSecret TestSecret() {
    return {"Hq2Wm8Zr4Tn6Kc1Vb3Xp",
            {"aaaa1111", "bbbb2222", "cccc3333", "dddd4444", "eeee5555", "ffff6666", "gggg7777", "hhhh8888",
             "iiii9999", "jjjj0000"}};
}

// Records the settings at the moment each call arrives.
std::vector<std::string> g_calls;

// Writes down the theme updates together with the night mode read at that moment. If the setting
// were stored after the update, the entry would show the old mode.
class FakeThemes final : public ColorScheme::IColorSchemeManager {
public:
    const ColorScheme::ThemeData* CurrentUITheme() const override { return nullptr; }
    const ColorScheme::LevelThemeData* CurrentLevelTheme() const override { return nullptr; }
    void IncreaseThemesIndex() override { g_calls.push_back("increase"); }
    void UpdateLevelTheme(bool next) override { Record("level", next); }
    void UpdateUITheme(bool next) override { Record("ui", next); }

private:
    static void Record(const std::string& what, bool next) {
        g_calls.push_back(what + (next ? " next" : " same") + (PlayerData::NightMode() ? " night" : " day"));
    }
};

class FakeSounds final : public NullSoundController {
public:
    void PlaySound(SoundType) override {}
    void StopSound(SoundType, float) override {}
    // Records both the value passed in and the stored one, so a call that arrives before the store
    // is written gives a pair that disagrees.
    void SoundEnabled(bool enabled) override {
        g_calls.push_back(std::string("sound ") + (enabled ? "on" : "off") +
                          (PlayerData::Sound() ? " stored on" : " stored off"));
    }
};

// Gives each test an empty store and a DataManager over it. No theme or sound service is
// registered, so tests that need one do it themselves.
class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is global and outlives a test, so it has to be emptied here.
        g_calls.clear();
        Engine::PrefsStore::SetCurrent(&store);
        Engine::GameObject::Create("DataManager")->AddComponent<AppCore::DataManager>(TestSecret());
        // The preview character is not kept in the store, so a new store does not reset it; a
        // value set by an earlier test would still be there.
        PlayerData::setCurrentPreviewCharacter(0);
    }
    void TearDown() override { Engine::PrefsStore::SetCurrent(nullptr); }

    Engine::World world;
    Engine::MemoryPrefsStore store;
};

// With no key saved, character 0 is unlocked and chosen. The defaults are worked out on each read
// and not written back.
TEST_F(PlayerDataTest, FreshInstallDefaults) {
    EXPECT_EQ(PlayerData::UnlockedCharacters(), std::vector<int32_t>{0});
    EXPECT_TRUE(PlayerData::Sound());
    EXPECT_TRUE(PlayerData::Vibration());
    EXPECT_FALSE(PlayerData::NightMode());
    EXPECT_FALSE(PlayerData::InvertedControls());
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
    EXPECT_EQ(PlayerData::CurrentPreviewCharacter(), 0);
    EXPECT_TRUE(store.Entries().empty()) << "reading writes nothing";
}

TEST_F(PlayerDataTest, SettingsAreStoredAsOneOrZeroAndOnlyOneReadsAsTrue) {
    PlayerData::ChangeVibrationSettings(false);
    PlayerData::ChangeControlsSettings(true);
    PlayerData::setNightMode(true);
    PlayerData::setSound(false);
    EXPECT_EQ(store.Find("Vibration_d_int"), Engine::PrefsValue(0));
    EXPECT_EQ(store.Find("InvertedControls_d_int"), Engine::PrefsValue(1));
    EXPECT_EQ(store.Find("NightMode_d_int"), Engine::PrefsValue(1));
    EXPECT_EQ(store.Find("Sound_d_int"), Engine::PrefsValue(0));
    EXPECT_FALSE(PlayerData::Vibration());
    EXPECT_TRUE(PlayerData::InvertedControls());

    // Just the value 1 means true. Sound is on by default, yet a stored 2 reads as off: a saved
    // value that fits its type is not replaced by the default.
    store.SetInt("Sound_d_int", 2);
    store.SetInt("NightMode_d_int", -1);
    EXPECT_FALSE(PlayerData::Sound());
    EXPECT_FALSE(PlayerData::NightMode());
}

// The link goes one way: previewing character 4 leaves the chosen one at 0, while choosing 2 moves
// the preview along.
TEST_F(PlayerDataTest, CurrentCharacterAlsoSetsThePreview) {
    PlayerData::setCurrentPreviewCharacter(4);
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
    EXPECT_TRUE(store.Entries().empty()) << "the preview is never stored";

    PlayerData::setCurrentCharacter(2);
    EXPECT_EQ(PlayerData::CurrentPreviewCharacter(), 2);
    EXPECT_EQ(store.GetInt("CharacterIndex_d_int"), 2);
}

TEST(PlayerDataParseTest, ParceFromStringTable) {
    struct Case {
        const char* text;
        std::vector<int32_t> values;
    };
    // The text is split at commas, blanks around a part are ignored, and a part that is not wholly
    // a 32-bit integer is left out without stopping the rest. So 2147483648, one past the largest
    // value, is dropped, and "1 2" is not read as 1. Order and duplicates are kept.
    const Case cases[] = {
        {"0", {0}},
        {"0,,x,2", {0, 2}},
        {"", {}},
        {" 3 , -4,+5,\t6\n", {3, -4, 5, 6}},
        {"1,1,0", {1, 1, 0}},
        {"2147483647,-2147483648,2147483648", {2147483647, -2147483648}},
        {"1 2,0x1,1.0,-,+,+-1,--1,7", {7}},
        {"5,", {5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerData::ParceFromString(c.text), c.values) << '"' << c.text << '"';
}

// Writes no blanks and keeps order, signs and duplicates. An empty list becomes an empty text,
// which reads back as an empty list.
TEST(PlayerDataParseTest, ParceToStringTable) {
    EXPECT_EQ(PlayerData::ParceToString({}), "");
    EXPECT_EQ(PlayerData::ParceToString({0}), "0");
    EXPECT_EQ(PlayerData::ParceToString({0, 3, -1, 3}), "0,3,-1,3");
}

TEST_F(PlayerDataTest, UnlockingAppendsOnceAndRemovingTakesTheFirstOccurrence) {
    // Nothing is saved yet, so the list starts from the default character 0; the first unlock
    // writes "0,3" and the second finds 3 already there.
    PlayerData::UnlockCharacter(3);
    PlayerData::UnlockCharacter(3);
    EXPECT_EQ(store.GetString("OpenedCharacters"), "0,3");

    // Duplicates can come from a saved text though not from unlocking. Removing 1 takes the first
    // and leaves the last.
    store.SetString("OpenedCharacters", "1,2,1");
    PlayerData::RemoveUnlockedCharacter(1);
    EXPECT_EQ(store.GetString("OpenedCharacters"), "2,1");

    store.SetString("OpenedCharacters", "");
    EXPECT_TRUE(PlayerData::UnlockedCharacters().empty()) << "an empty text is no character, unlike no key";
    PlayerData::UnlockCharacter(1);
    EXPECT_EQ(store.GetString("OpenedCharacters"), "1");
}

// The default list does not contain 5, so nothing changes and the default is not written out
// either.
TEST_F(PlayerDataTest, RemovingACharacterThatIsNotUnlockedWritesNothing) {
    PlayerData::RemoveUnlockedCharacter(5);
    EXPECT_FALSE(store.HasKey("OpenedCharacters"));
}

TEST_F(PlayerDataTest, NightModeIsStoredBeforeThemesAreReapplied) {
    FakeThemes themes;
    // No theme service is registered yet: the setting is stored and nobody is told, which is why
    // the list below begins with the second change.
    PlayerData::ChangeNightModeSettings(true);
    EXPECT_TRUE(store.HasKey("NightMode_d_int"));

    AppCore::ScopedService registration(ColorScheme::ColorSchemeManager::Instance, themes);
    PlayerData::ChangeNightModeSettings(true);
    PlayerData::ChangeNightModeSettings(false);
    // The level theme is updated before the UI theme, and both with "same": switching the mode
    // applies the current themes again and does not move on to the next.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"level same night", "ui same night", "level same day",
                                                 "ui same day"}));
}

TEST_F(PlayerDataTest, SoundIsStoredBeforeTheControllerIsTold) {
    FakeSounds sounds;
    PlayerData::ChangeSoundSettings(false);
    EXPECT_FALSE(PlayerData::Sound()) << "without a controller the setting is only stored";

    // Registered only after the first change, so the list below holds just the two later ones.
    AppCore::ScopedService service(AudioController::Instance, sounds);
    PlayerData::ChangeSoundSettings(true);
    PlayerData::ChangeSoundSettings(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"sound on stored on", "sound off stored off"}));
}

// Without a DataManager a write is dropped and a read gives the default. The store is made current
// all the same, so its staying empty shows that PlayerData does not write past the missing
// manager.
TEST(PlayerDataWithoutServiceTest, ReadsDefaultsAndStoresNothing) {
    Engine::World world;
    Engine::MemoryPrefsStore store;
    Engine::PrefsStore::SetCurrent(&store);
    ASSERT_FALSE(AppCore::DataManager::Instance.Exists());

    PlayerData::setSound(false);
    PlayerData::setCurrentCharacter(3);
    EXPECT_TRUE(PlayerData::Sound());
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
    EXPECT_TRUE(store.Entries().empty());
    Engine::PrefsStore::SetCurrent(nullptr);
}

// Settings that do not fit their saved type read as their defaults, each said once.
TEST(PlayerDataPersistenceTest, SavedSettingsThatDoNotFitReadAsTheDefaults) {
    // Key, column and literal of each row. Cutting to 32 bits would turn the values into 1, -1 and
    // 0 for Sound, NightMode and CharacterIndex, which read just like the defaults, so for these
    // it is the warning that tells a refused value from a cut one.
    const std::vector<VantoraTest::SavedRow> rows = {
        {"Sound_d_int", "int", "4294967297"},  // would be cut to 1 in 32 bits
        {"Vibration_d_int", "int", "'off'"},   // text
        {"NightMode_d_int", "int", "9223372036854775807"},
        {"InvertedControls_d_int", "int", "1.0"},  // a real number
        {"CharacterIndex_d_int", "int", "-1099511627776"},
        {"OpenedCharacters", "float", "1e999"},  // not even a text
    };
    VantoraTest::TempPrefsFile file;
    VantoraTest::WriteSavedRows(file.path, rows);
    Engine::World world;
    auto store = Engine::SqlitePrefsStore::Open(file.path);
    Engine::PrefsStore::SetCurrent(store.get());
    Engine::GameObject::Create("DataManager")->AddComponent<AppCore::DataManager>(TestSecret());
    Engine::LogCapture log;
    // The second pass reads the six keys again; twelve reads must still give six warnings.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(PlayerData::Sound());
        EXPECT_TRUE(PlayerData::Vibration());
        EXPECT_FALSE(PlayerData::NightMode());
        EXPECT_FALSE(PlayerData::InvertedControls());
        EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
        EXPECT_EQ(PlayerData::UnlockedCharacters(), std::vector<int32_t>{0});
    }
    EXPECT_EQ(log.entries().size(), rows.size()) << "one warning per key";
    for (const auto& row : rows) EXPECT_TRUE(log.Contains(std::string("\"") + row.key + "\"")) << row.key;

    // The unusable list counts as the default {0}, and unlocking replaces the bad row with one
    // that can be read.
    PlayerData::UnlockCharacter(2);
    EXPECT_EQ(PlayerData::UnlockedCharacters(), (std::vector<int32_t>{0, 2})) << "and saving works on";
    Engine::PrefsStore::SetCurrent(nullptr);
}

TEST(PlayerDataPersistenceTest, SettingsAndCharactersSurviveReopeningTheStoreFile) {
    // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal, and
    // the path is taken from it afterwards.
    char pattern[] = "/tmp/vantora-player-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path file = dir / Engine::SqlitePrefsStore::FileName;
    {
        Engine::World world;
        auto store = Engine::SqlitePrefsStore::Open(file);
        Engine::PrefsStore::SetCurrent(store.get());
        Engine::GameObject::Create("DataManager")->AddComponent<AppCore::DataManager>(TestSecret());
        // Each value is the opposite of its default, so a setting that was not saved would show up
        // after reopening.
        PlayerData::ChangeSoundSettings(false);
        PlayerData::ChangeVibrationSettings(false);
        PlayerData::ChangeNightModeSettings(true);
        PlayerData::ChangeControlsSettings(true);
        PlayerData::UnlockCharacter(4);
        PlayerData::setCurrentCharacter(4);
    }
    {
        // A new world, store and DataManager: the first set ended with its block, so these values
        // can come from nowhere but the file.
        Engine::World world;
        auto store = Engine::SqlitePrefsStore::Open(file);
        Engine::PrefsStore::SetCurrent(store.get());
        Engine::GameObject::Create("DataManager")->AddComponent<AppCore::DataManager>(TestSecret());
        EXPECT_FALSE(PlayerData::Sound());
        EXPECT_FALSE(PlayerData::Vibration());
        EXPECT_TRUE(PlayerData::NightMode());
        EXPECT_TRUE(PlayerData::InvertedControls());
        EXPECT_EQ(PlayerData::UnlockedCharacters(), (std::vector<int32_t>{0, 4}));
        EXPECT_EQ(PlayerData::CurrentCharacter(), 4);
        // Done while the store still exists, because the current store is held as a plain pointer.
        Engine::PrefsStore::SetCurrent(nullptr);
    }
    fs::remove_all(dir);
}

}  // namespace
