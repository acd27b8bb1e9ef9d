/*
 * Checks the order in which GameManager acts when the game state or a button action comes in. Fake
 * page, sound, theme and advertisement services and a test receiver each append a line to one
 * shared log, g_calls, and most tests compare that log whole, so a missing, extra or misplaced
 * call fails. The fixture empties the log, then creates the manager and the page controller before
 * each test. The remaining tests look at the saved level, haptics, the player space and what
 * happens to a second manager.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/SqlitePrefsStore.h"
#include "framework/utilities/HapticsRecorder.h"
#include "game/audio/AudioController.h"
#include "game/flow/GameManager.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/flow/IUIButtonListener.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/score/PlayerData.h"
#include "game/services/AdvertisementManager.h"
#include "game/ui/UIController.h"
#include "tests/engine/SavedRows.h"
#include "tests/game/TestServices.h"

using namespace Vantora;

namespace {

// One log for all the fakes, since separate logs could not show that, say, the theme change came
// before the page change. It outlives the fixture, so SetUp must clear it.
std::vector<std::string> g_calls;

class FakePages final : public UIController {
public:
    PageType current = PageType::MainMenu;
    bool SetPage(PageType page) override {
        // The request is logged before the comparison, so asking for the page already shown still
        // leaves a line. The restart test needs this: the fake starts on MainMenu and is asked for
        // MainMenu again.
        g_calls.push_back(std::string("page ") + ToString(page));
        if (page == current) return false;
        current = page;
        return true;
    }
};

class FakeSounds final : public NullSoundController {
public:
    void PlaySound(SoundType t) override {
        g_calls.push_back("sound " + std::to_string(static_cast<int>(t)));
    }
    void StopSound(SoundType, float) override {}
    void SoundEnabled(bool) override {}
};

class FakeThemes final : public ColorScheme::IColorSchemeManager {
public:
    const ColorScheme::ThemeData* CurrentUITheme() const override { return nullptr; }
    const ColorScheme::LevelThemeData* CurrentLevelTheme() const override { return nullptr; }
    void UpdateUITheme(bool) override {}
    void UpdateLevelTheme(bool) override {}
    void IncreaseThemesIndex() override {
        // The level is read at the moment of the call, which lets the win test see that it had
        // already gone up by then.
        g_calls.push_back("themes level " + std::to_string(GameManager::Level()));
    }
};

class FakeAds final : public IAdvertisementManager {
public:
    bool IsInterstitialAdReady() const override { return true; }
    bool IsRewardedAdReady() const override { return true; }
    void ShowBannerAd() override {}
    void ShowInterstitialAd() override { g_calls.push_back("interstitial"); }
    void ShowRewardedAd(RewardType) override {}
    Engine::Event<bool, RewardType>& OnRewardedAdClosed() override { return closed; }
    Engine::Event<bool, RewardType> closed;
};

// Stands for a game object that follows both state changes and button actions. It logs the level
// along with the state, so a level raised too late would show as the old number.
class Receiver : public Engine::Behaviour, public IGameStateTrackable, public IUIButtonListener {
public:
    int32_t order = 0;
    std::string label;
    int32_t Order() const override { return order; }
    void SetGameState(GameState s) override {
        g_calls.push_back(label + " " + ToString(s) + " level " + std::to_string(GameManager::Level()));
    }
    void TrackUIButtonAction(UIButtonType t) override { g_calls.push_back(label + " button " + ToString(t)); }
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        pages = Engine::GameObject::Create("UI")->AddComponent<FakePages>();
    }
    Receiver* AddReceiver(const std::string& label, int32_t order) {
        auto* r = Engine::GameObject::Create(label)->AddComponent<Receiver>();
        r->label = label;
        // The order is set only after AddComponent has returned, so a manager that read it while
        // the component was being added would see 0 for every receiver.
        r->order = order;
        return r;
    }

    Engine::World world;
    VantoraTest::TestSavedData saved;
    // A reference into saved, which must therefore stay declared above it.
    Engine::MemoryPrefsStore& prefs = saved.prefs;
    // Each fake is declared before the registration that points at it. Members are destroyed in
    // reverse order, so a registration ends while its fake still exists.
    FakeSounds sounds;
    AppCore::ScopedService<ISoundController, NullSoundController> soundService{AudioController::Instance,
                                                                               sounds};
    FakeThemes themes;
    FakeAds ads;
    AppCore::ScopedService<ColorScheme::IColorSchemeManager, ColorScheme::NullColorSchemeManager>
        themesRegistration{ColorScheme::ColorSchemeManager::Instance, themes};
    AppCore::ScopedService<IAdvertisementManager, NullAdvertisementManager> adsRegistration{
        AdvertisementManager::Instance, ads};
    GameManager* manager = nullptr;
    FakePages* pages = nullptr;
};

}  // namespace

TEST_F(GameManagerTest, BroadcastReachesActiveReceiversInStableOrder) {
    AddReceiver("a0", 0);
    AddReceiver("b5", 5);
    AddReceiver("c-1", -1);
    AddReceiver("d0", 0);
    // With order -9 this receiver would come first if inactive objects were reached. The disabled
    // one below is still expected, because only the object's active flag counts, not the
    // component's enabled flag.
    AddReceiver("hidden", -9)->gameObject()->SetActive(false);
    AddReceiver("disabled", 3)->setEnabled(false);

    manager->SetGameState(GameState::Gameplay);
    // Sorted by order: -1, 0, 0, 3, 5. The two receivers with order 0 keep the order in which they
    // were created, a0 before d0.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"c-1 Gameplay level 0", "a0 Gameplay level 0", "d0 Gameplay level 0",
                                        "disabled Gameplay level 0", "b5 Gameplay level 0"}));
}

TEST_F(GameManagerTest, SameStateDoesNothingAtAll) {
    AddReceiver("r", 0);
    // A new manager already waits for input, so this very first request is a repeat.
    manager->SetGameState(GameState::WaitingInput);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(GameManagerTest, WinRaisesLevelAndThemesBeforeReceiversRun) {
    GameManager::setLevel(4);
    AddReceiver("r", 0);
    manager->SetGameState(GameState::Gameplay);
    // Drops the line from entering Gameplay, so that the comparison holds only what the win
    // causes.
    g_calls.clear();
    manager->SetGameState(GameState::Win);
    // The level goes from 4 to 5 before the themes are told, and both the themes and the receiver
    // see 5. The receivers come last, when the page has already been requested.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"sound 3", "themes level 5", "page Win", "r Win level 5"}));
    EXPECT_EQ(prefs.GetInt("Level_d_int"), 5);
}

TEST_F(GameManagerTest, LoseRequestsItsPageBeforeTheBroadcast) {
    AddReceiver("r", 0);
    manager->SetGameState(GameState::Gameplay);
    g_calls.clear();
    manager->SetGameState(GameState::Lose);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"page Lose", "r Lose level 0"}));
}

TEST_F(GameManagerTest, ResultsGiveAHeavyImpactOnlyWhenVibrationIsOn) {
    AppCore::HapticsRecorder haptics;
    // Declared after the recorder, so the registration ends first and never refers to a destroyed
    // recorder.
    AppCore::ScopedService registration(AppCore::IHapticsService::Instance, haptics);
    manager->SetGameState(GameState::Gameplay);
    manager->SetGameState(GameState::Lose);
    manager->SetGameState(GameState::WaitingInput);
    PlayerData::ChangeVibrationSettings(false);
    manager->SetGameState(GameState::Gameplay);
    manager->SetGameState(GameState::Win);
    ASSERT_EQ(haptics.Played().size(), 1u) << "one impact for the loss, none for the win without vibration";
    EXPECT_EQ(haptics.Played()[0], AppCore::HapticType::ImpactHeavy);
}

TEST_F(GameManagerTest, LevelIsNeverStoredNegative) {
    GameManager::setLevel(-3);
    // The default of 99 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.GetInt("Level_d_int", 99), 0);
    EXPECT_EQ(GameManager::Level(), 0);
}

TEST_F(GameManagerTest, LevelIsStoredWithinZeroAndTheMaximum) {
    GameManager::setLevel(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(prefs.GetInt("Level_d_int"), GameManager::MaxLevel);
}

// A saved level outside 0..MaxLevel reads as the nearest end, said once; a win from there neither
// overflows nor loses the progress.
TEST_F(GameManagerTest, SavedLevelsOutsideTheRangeReadAsTheNearestEndAndWinsStayInside) {
    constexpr int32_t max = GameManager::MaxLevel;
    struct Case {
        int32_t saved;
        int32_t reads;
        int32_t afterWin;
    };
    const Case cases[] = {
        {std::numeric_limits<int32_t>::max(), max, max},
        {max + 1, max, max},
        {max, max, max},
        {max - 1, max - 1, max},
        {-5, 0, 1},
        {std::numeric_limits<int32_t>::min(), 0, 1},
    };
    for (const auto& c : cases) {
        Engine::MemoryPrefsStore store;  // each case its own, as warnings are once per store and key
        Engine::PrefsStore::SetCurrent(&store);
        store.SetInt("Level_d_int", c.saved);
        // Capturing starts after the value is written, so the count covers the reads and the win
        // that follow.
        Engine::LogCapture log;
        EXPECT_EQ(GameManager::Level(), c.reads) << c.saved;
        // The second read is there to show that the warning is not repeated. The win below reads
        // the level too, and the total must still be one.
        EXPECT_EQ(GameManager::Level(), c.reads) << c.saved;
        manager->SetGameState(GameState::Gameplay);
        manager->SetGameState(GameState::Win);
        // Returns the manager to the state it had before the first case, so each case goes through
        // the same changes.
        manager->SetGameState(GameState::WaitingInput);
        EXPECT_EQ(store.GetInt("Level_d_int"), c.afterWin) << c.saved;
        if (c.saved != c.reads) {
            ASSERT_EQ(log.entries().size(), 1u) << c.saved << ": once, however often it is read";
            EXPECT_EQ(log.entries()[0].level, Engine::LogLevel::Warning);
            EXPECT_TRUE(log.Contains("\"Level_d_int\"")) << log.entries()[0].text;
        } else {
            EXPECT_TRUE(log.entries().empty()) << c.saved;
        }
        // The store is local to the loop body, so the fixture's own must be current again before
        // it is destroyed.
        Engine::PrefsStore::SetCurrent(&prefs);
    }
}

// Levels that cannot be read from the file at all start the player at level 0, and the game goes on.
TEST_F(GameManagerTest, UnreadableSavedLevelsStartAtZeroAndAWinSavesOne) {
    // The values are SQL literals, hence the inner quotes around twelve. 4294967297 is 2^32 + 1
    // and would become 1 if merely cut to 32 bits; expecting 0 shows that it is rejected instead.
    // Out-of-range levels that do fit 32 bits go to the nearest end, as the test above shows.
    const char* values[] = {"9223372036854775807", "4294967297", "'twelve'", "12.5", "NULL"};
    for (const char* value : values) {
        VantoraTest::TempPrefsFile file;
        VantoraTest::WriteSavedRows(file.path, {{"Level_d_int", "int", value}});
        // Opened after the file object, so the store is destroyed before the file it uses.
        auto store = Engine::SqlitePrefsStore::Open(file.path);
        Engine::PrefsStore::SetCurrent(store.get());
        Engine::LogCapture log;
        EXPECT_EQ(GameManager::Level(), 0) << value;
        manager->SetGameState(GameState::Gameplay);
        manager->SetGameState(GameState::Win);
        manager->SetGameState(GameState::WaitingInput);
        EXPECT_EQ(GameManager::Level(), 1) << value;
        // The win saves a readable 1, so the second read adds no warning to the one from the
        // first.
        EXPECT_EQ(log.entries().size(), 1u) << value;
        EXPECT_TRUE(log.Contains("\"Level_d_int\"")) << value;
        Engine::PrefsStore::SetCurrent(&prefs);
    }
}

TEST_F(GameManagerTest, SkipTutorialIsSilentAndLaterWaitingInputIsUnchanged) {
    AddReceiver("r", 0);
    manager->SetGameState(GameState::Tutorial);
    g_calls.clear();
    manager->SkiPTutorial();
    EXPECT_EQ(manager->CurrentGameState(), GameState::WaitingInput);
    // Skipping has already moved the state, so this request counts as a repeat and is dropped. The
    // empty log covers both calls.
    manager->SetGameState(GameState::WaitingInput);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(GameManagerTest, RestartWhileWaitingStillAsksForAnAdAndBroadcasts) {
    AddReceiver("r", 0);
    manager->TrackUIButtonAction(UIButtonType::Restart);
    // The state was WaitingInput all along, so the receiver gets no state line, yet the
    // advertisement, the page and the button broadcast still happen, in that order.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"interstitial", "page MainMenu", "r button Restart"}));
}

TEST_F(GameManagerTest, ButtonActionsTable) {
    struct Case {
        UIButtonType action;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {UIButtonType::None, {"r button None"}},
        {UIButtonType::Leaderboards, {"r button Leaderboards"}},
        {UIButtonType::StartGame, {"page Gameplay", "r button StartGame"}},
        {UIButtonType::Shop, {"page Shop", "r button Shop"}},
        {UIButtonType::DailyReward, {"page DailyReward", "r button DailyReward"}},
        {UIButtonType::Revive, {"r Gameplay level 0", "page Gameplay", "r button Revive"}},
    };
    AddReceiver("r", 0);
    for (const auto& c : cases) {
        // Without this step the next Lose would be a repeat after an action that leaves the state
        // alone, and would be ignored.
        manager->SetGameState(GameState::WaitingInput);
        pages->current = PageType::MainMenu;
        manager->SetGameState(GameState::Lose);
        g_calls.clear();
        manager->TrackUIButtonAction(c.action);
        EXPECT_EQ(g_calls, c.calls) << ToString(c.action);
    }
}

TEST_F(GameManagerTest, WaitingInputResetsPlayerSpace) {
    manager->SetGameState(GameState::Gameplay);
    manager->setCurrentPlayerSpace(PlayerSpace::Portal);
    manager->SetGameState(GameState::WaitingInput);
    EXPECT_EQ(manager->CurrentPlayerSpace(), PlayerSpace::MainWorld);
}

TEST_F(GameManagerTest, SecondManagerRemovesItselfAndTheFirstKeepsItsState) {
    manager->SetGameState(GameState::Gameplay);
    auto* second = Engine::GameObject::Create("GameManager2")->AddComponent<GameManager>();
    (void)second;
    EXPECT_EQ(&GameManager::Instance.Get(), manager);
    // No frame runs in between, so the second manager must already be impossible to find when
    // AddComponent returns. Its pointer is not used after that.
    EXPECT_EQ(Engine::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameManager::Instance->CurrentGameState(), GameState::Gameplay);
}
