/*
 * Checks how ScoreManager moves points between the level score, the distance score and the saved
 * player balance, and what it reports to analytics and the leaderboard when an attempt ends. Tests
 * call it directly or drive it by changing GameManager's state. Its three change events and both
 * fakes append to one g_calls list, so a single comparison proves values and relative order. Ring
 * points enter the balance as they are collected, distance points only on a win; the balance lives
 * in the preferences store, while the other two scores belong to the current attempt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "framework/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/score/ScoreManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LeaderboardsManager.h"
#include "tests/engine/SavedRows.h"

using namespace Vantora;

namespace {

std::vector<std::string> g_calls;

class FakeAnalytics final : public IAnalyticsService {
public:
    void SendLevelStartedEvent(int32_t level) override {
        g_calls.push_back("started " + std::to_string(level));
    }
    void SendLevelCompletedEvent(int32_t level) override {
        g_calls.push_back("completed " + std::to_string(level));
    }
    void SendLevelFailedEvent(int32_t level) override {
        g_calls.push_back("failed " + std::to_string(level));
    }
    void SendStorePageOpenedEvent() override {}
    void SendLeaderboardsPageOpenedEvent() override {}
    void SendShareResultPageOpenedEvent() override {}
};

class FakeGameServices final : public IGameServices {
public:
    // Tests switch this to play a signed-out user. ReportScore below does not look at it, so an
    // empty log proves that the caller held the report back.
    bool signedIn = true;
    bool IsInitialized() const override { return signedIn; }
    void ReportScore(std::string_view leaderboardName, int64_t score) override {
        g_calls.push_back("report " + std::string(leaderboardName) + " " + std::to_string(score));
    }
    void OpenLeaderboards() override {}
    Engine::Event<bool>& OnInitializeFinished() override { return finished; }
    Engine::Event<bool> finished;
};

AppCore::EncryptedPrefsSecret TestSecret() {
    return {"TestPrivateKey000001",
            {"salt0000", "salt0001", "salt0002", "salt0003", "salt0004", "salt0005", "salt0006", "salt0007",
             "salt0008", "salt0009"}};
}

// Formats an event as "player 100->105.5". std::to_string gives six decimals, so 100 starts as
// "100.000000"; stripping zeros stops at the point, which protects the zeros of the whole part,
// and then the bare point is removed.
std::string Change(const char* name, float from, float to) {
    auto text = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return std::string(name) + " " + text(from) + "->" + text(to);
}

class ScoreManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        Engine::PrefsStore::SetCurrent(&prefs);
        Engine::GameObject::Create("DataManager")->AddComponent<AppCore::DataManager>(TestSecret());
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        score = Engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        // Subscribed after the managers exist and before any test body runs, so score changes made
        // by a test are logged in the order they are raised.
        score->OnLevelScoreChanged.Subscribe(
            [](float a, float b) { g_calls.push_back(Change("level", a, b)); });
        score->OnDistanceScoreChange.Subscribe(
            [](float a, float b) { g_calls.push_back(Change("distance", a, b)); });
        score->OnPlayerScoreChanged.Subscribe(
            [](float a, float b) { g_calls.push_back(Change("player", a, b)); });
    }
    void TearDown() override { Engine::PrefsStore::SetCurrent(nullptr); }
    // Writes to the store behind ScoreManager's back, so no player event is raised and the next
    // PlayerScore() has to read the new value.
    void SetBalance(float value) { prefs.SetFloat("PlayerScore_d_int", value); }
    // A level attempt in flight with these scores; the events of the set-up are forgotten.
    void Fly(float balance, float levelScore, float distanceScore) {
        SetBalance(balance);
        score->setLevelScore(levelScore);
        score->setDistanceScore(distanceScore);
        manager->SetGameState(GameState::Gameplay);
        g_calls.clear();
    }

    Engine::World world;
    Engine::MemoryPrefsStore prefs;
    FakeAnalytics analytics;
    FakeGameServices gameServices;
    // Declared after the fakes and therefore destroyed before them, so a registration never refers
    // to a fake that is already gone.
    AppCore::ScopedService<IAnalyticsService, NullAnalyticsService> analyticsRegistration{
        AnalyticsManager::Instance, analytics};
    AppCore::ScopedService<IGameServices, NullGameServices> gameServicesRegistration{
        LeaderboardsManager::Instance, gameServices};
    GameManager* manager = nullptr;
    ScoreManager* score = nullptr;
};

}  // namespace

// The saved balance grows at once by the same amount as the level score, without waiting for the
// attempt to end.
TEST_F(ScoreManagerTest, RingPaysTheLevelScoreFirstThenTheSavedBalance) {
    SetBalance(100);
    score->Add(5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"level 0->5", "player 100->105"}));
    // Saved as a float despite the key's name, so fractions survive.
    auto stored = prefs.Find("PlayerScore_d_int");
    ASSERT_TRUE(stored && std::holds_alternative<float>(*stored));
    EXPECT_FLOAT_EQ(std::get<float>(*stored), 105);
    score->Add(0.5f);
    EXPECT_FLOAT_EQ(score->PlayerScore(), 105.5f);
}

// A saved balance that is not a finite number (a NaN is saved as NULL) reads as 0, so coins are
// paid again instead of being refused for good.
TEST_F(ScoreManagerTest, ANonFiniteSavedBalanceReadsAsZeroAndCoinsArePaidAgain) {
    // SQLite reads 1e999 as infinity, so the rows cover a missing number and both infinities. Each
    // round starts from 0 and pays 5 + 2.5 = 7.5; a kept infinity or NaN would swallow both
    // payments.
    for (const char* saved : {"NULL", "1e999", "-1e999"}) {
        VantoraTest::TempPrefsFile file;
        VantoraTest::WriteSavedRows(file.path, {{"PlayerScore_d_int", "float", saved}});
        auto store = Engine::SqlitePrefsStore::Open(file.path);
        Engine::PrefsStore::SetCurrent(store.get());
        Engine::LogCapture log;
        EXPECT_EQ(score->PlayerScore(), 0.0f) << saved;
        score->Add(5);
        score->Add(2.5f);
        EXPECT_EQ(score->PlayerScore(), 7.5f) << saved;
        // The balance is read more than once in each round, yet the bad row is reported a single
        // time.
        ASSERT_EQ(log.entries().size(), 1u) << saved;
        EXPECT_EQ(log.entries()[0].level, Engine::LogLevel::Warning) << saved;
        EXPECT_TRUE(log.Contains("\"PlayerScore_d_int\"")) << saved;
        // The level score is held by the manager, not the store, so swapping stores would carry
        // this round's 7.5 into the next.
        score->setLevelScore(0);
        // The file store dies at the end of this round, so the fixture's store must be current
        // again before that.
        Engine::PrefsStore::SetCurrent(&prefs);
    }
}

// The 20 ring points are already part of the 120, so the win adds only the distance: 120 + 7 =
// 127. The balance is credited before the report, which therefore carries the new total. Level
// index 2 is sent as 3 on completion. Doubling then pays the 20 again, giving 147, and sends a
// second report.
TEST_F(ScoreManagerTest, WinCreditsDistanceReportsAndDoublingCreditsRingsAgain) {
    GameManager::setLevel(2);
    Fly(120, 20, 7);
    manager->SetGameState(GameState::Win);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"player 120->127", "completed 3", "report Score 127"}));
    EXPECT_FLOAT_EQ(score->PlayerScore(), 127);

    g_calls.clear();
    score->OnRewardedAdsClosed(true, RewardType::DoubleCoins);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"player 127->147", "level 20->40", "report Score 147"}));
    EXPECT_FLOAT_EQ(score->DistanceScore(), 7) << "distance points are never doubled";
}

// No player event is expected: the 7 distance points are not paid, and the 20 ring points were in
// the balance before the loss. Unlike a completed level, a failed one is sent as the raw index 2.
TEST_F(ScoreManagerTest, LoseKeepsRingPointsDropsDistanceAndSendsTheZeroBasedLevel) {
    GameManager::setLevel(2);
    Fly(120, 20, 7);
    manager->SetGameState(GameState::Lose);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"failed 2", "report Score 120"}));
    EXPECT_FLOAT_EQ(score->PlayerScore(), 120);
}

// The distance must survive both the loss and the revive: 4 + 3 = 7 is paid on the win, so 10
// becomes 17. Clearing it on the loss would give 13, and paying it there as well would give 21.
TEST_F(ScoreManagerTest, ReviveCarriesTheAttemptOnAndWinPaysTheWholeDistanceOnce) {
    Fly(10, 0, 4);
    manager->SetGameState(GameState::Lose);
    manager->TrackUIButtonAction(UIButtonType::Revive);
    score->AddDistanceScore(3);
    manager->SetGameState(GameState::Win);
    EXPECT_FLOAT_EQ(score->PlayerScore(), 17);
}

// Both attempt scores drop to 0 without their change events, so listeners hear nothing of this
// reset.
TEST_F(ScoreManagerTest, WaitingInputClearsTheAttemptSilently) {
    Fly(50, 8, 3);
    manager->SetGameState(GameState::WaitingInput);
    EXPECT_EQ(g_calls, std::vector<std::string>{});
    EXPECT_EQ(score->LevelScore(), 0);
    EXPECT_EQ(score->DistanceScore(), 0);
    EXPECT_FLOAT_EQ(score->PlayerScore(), 50) << "the balance is saved, not per attempt";
}

TEST_F(ScoreManagerTest, BalanceNeverGoesBelowZeroAndEveryWriteIsAnnounced) {
    struct Case {
        float balance, subtract, expected;
    };
    // The last case starts at 0 and stays there, yet still expects "player 0->0": the event
    // follows the write, not a difference in value.
    for (Case c : {Case{30, 50, 0}, Case{30, 10, 20}, Case{30, 30, 0}, Case{0, 5, 0}}) {
        SetBalance(c.balance);
        g_calls.clear();
        score->SubstractFromPlayerScore(c.subtract);
        EXPECT_EQ(g_calls, (std::vector<std::string>{Change("player", c.balance, c.expected)}))
            << c.balance << " - " << c.subtract;
        // The fallback of -1 separates a stored 0 from a missing key.
        EXPECT_FLOAT_EQ(prefs.GetFloat("PlayerScore_d_int", -1), c.expected);
    }
}

// Flooring at zero would not be enough here: 40 minus infinity would floor to 0 and wipe the
// balance. The amount has to be rejected before any arithmetic, with no write and no event.
TEST_F(ScoreManagerTest, BrokenAmountIsRefusedAndTheSavedBalanceKept) {
    Engine::LogCapture log;
    SetBalance(40);
    score->AddPlayerScore(std::numeric_limits<float>::quiet_NaN());
    score->SubstractFromPlayerScore(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FLOAT_EQ(score->PlayerScore(), 40);
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(ScoreManagerTest, OnlyASuccessfulDoubleCoinsRewardDoubles) {
    struct Case {
        bool success;
        RewardType reward;
        float balance;
    };
    for (Case c : {Case{false, RewardType::DoubleCoins, 100}, Case{true, RewardType::Revive, 100},
                   Case{true, RewardType::None, 100}, Case{true, RewardType::PurchaseCharacterSkin, 100},
                   Case{true, RewardType::DoubleCoins, 105}}) {
        // One manager serves all cases, so the balance and both scores are set anew each round.
        // With 5 level points, only a granted double reward turns 100 into 105.
        Fly(100, 5, 0);
        score->OnRewardedAdsClosed(c.success, c.reward);
        EXPECT_FLOAT_EQ(score->PlayerScore(), c.balance)
            << c.success << " reward " << static_cast<int>(c.reward);
    }
}

// The fraction is cut, not rounded, so 12.9 is sent as 12 and 0.99 as 0. The attempt is logged
// even when signed out, where no report follows.
TEST_F(ScoreManagerTest, ReportSendsTheBalanceTruncatedAndOnlyWhenSignedIn) {
    struct Case {
        float score;
        bool signedIn;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {12.9f, true, {"report Score 12"}},
        {0.99f, true, {"report Score 0"}},
        {12.9f, false, {}},
        // Far past the leaderboard's range: held at its end instead of an undefined conversion.
        {1e30f, true, {"report Score " + std::to_string(INT64_MAX)}},
    };
    for (const auto& c : cases) {
        Engine::LogCapture log;
        gameServices.signedIn = c.signedIn;
        g_calls.clear();
        score->ReportScore(c.score);
        EXPECT_EQ(g_calls, c.calls) << c.score;
        EXPECT_TRUE(log.Contains("Vantora: Try to report score = ")) << c.score;
    }
    Engine::LogCapture log;
    score->ReportScore(12.9f);
    // The log shows the score as passed in, before it is truncated for the leaderboard.
    EXPECT_TRUE(log.Contains("Try to report score = 12.9"));
}

TEST_F(ScoreManagerTest, WithoutGameServicesTheResultStillCounts) {
    // Both fakes are withdrawn before the attempt starts, so the win finds neither service. The
    // distance is credited all the same: 10 + 5 = 15.
    LeaderboardsManager::Instance.Unregister(gameServices);
    AnalyticsManager::Instance.Unregister(analytics);
    Fly(10, 0, 5);
    manager->SetGameState(GameState::Win);
    EXPECT_FLOAT_EQ(score->PlayerScore(), 15);
}

// The first instance keeps its place: the newcomer neither takes over Instance nor stays among the
// components found in the world.
TEST_F(ScoreManagerTest, SecondManagerRemovesItself) {
    auto* second = Engine::GameObject::Create("ScoreManager2")->AddComponent<ScoreManager>();
    (void)second;
    EXPECT_EQ(&ScoreManager::Instance.Get(), score);
    EXPECT_EQ(Engine::FindObjectsOfType<ScoreManager>().size(), 1u);
}
