// The offers on the pages, driven through automation in one process: revive on the lose page,
// double coins and share on the win page, the leaderboard page and the daily reward page.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "game/flow/GameManager.h"
#include "game/score/ScoreManager.h"
#include "tests/e2e/AutomationSession.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Each test drives a headless game past its touch hint and then works on it from two sides: JSON
// commands press buttons and read pages, while direct calls to GameManager and ScoreManager in the
// same process end levels and add coins. The usual order is to set the balance and the
// advertisement's outcome, fly, end the level, then look at what the page offers. Commands and
// direct calls only take full effect as frames run, so nearly every change is followed by steps
// before anything is checked.
class OfferPages : public ::testing::Test, protected VantoraTest::AutomationSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(Open(VantoraTest::AutomatedHeadless(3), "offers"));
        Step(30);
        Click("TutorialHint");
        Step(30);
        // Reading the events also takes them, so this drops the start-up records and a later read
        // holds only what came after.
        Ask({{"cmd", "events"}});
    }

    // Drawn and touchable now.
    bool Offered(const std::string& name) {
        // A key absent from the reply reads as null, and null is not equal to true, so an object
        // that cannot be found counts as not offered instead of throwing.
        json f = Find(name);
        return f["found"] == true && f["active"] == true && f["interactable"] == true;
    }
    // Read from the game's state and not from a counter's text, which can lag behind while coins
    // are still flying to it.
    float Balance() { return State()["scores"]["player"].get<float>(); }
    void SetBalance(float coins) { Ask({{"cmd", "set_prefs"}, {"values", {{"PlayerScore_d_int", coins}}}}); }
    // A failed assertion in this helper returns from the helper alone; the test that called it
    // carries on.
    void Ads(bool ready, const std::string& outcome) {
        ASSERT_TRUE(Ask({{"cmd", "ads"}, {"ready", ready}, {"outcome", outcome}})["ok"]);
    }
    void Fly() { FlyFromTheMenu(30); }
    void End(Vantora::GameState how) {
        // The level ends by decree, with no crash or finish to fly to. The sixty frames let the
        // page catch up with the state, since callers read the page straight afterwards.
        Vantora::GameManager::Instance->SetGameState(how);
        Step(60);
    }
    // A rewarded advertisement runs its course on the virtual clock.
    void WatchAdvertisement() {
        // Stops as soon as the game is no longer paused, and gives up after 100 rounds of 30
        // frames, so an advertisement that stays up fails the next assertion instead of hanging
        // the test. With no advertisement up, the loop does nothing.
        for (int i = 0; i < 100 && State()["paused"] == true; ++i) Step(30);
        ASSERT_EQ(State()["paused"], false);
        Step(10);
    }
};

TEST_F(OfferPages, ReviveForCoinsChargesOnceAndOnlyOncePerLevelAndReturnsToFlight) {
    SetBalance(500);
    // With no advertisement ready, coins are the only way left to revive.
    Ads(false, "complete");
    Fly();
    End(Vantora::GameState::Lose);
    ASSERT_EQ(State()["page"], "Lose");
    ASSERT_TRUE(Offered("ReviveCoinsButton"));
    EXPECT_FALSE(Offered("ReviveAdButton")) << "no advertisement ready";
    ASSERT_TRUE(Click("ReviveCoinsButton", 30)["ok"]);
    EXPECT_EQ(State()["state"], "Gameplay") << "back to flight";
    EXPECT_EQ(State()["page"], "Gameplay");
    // The price is measured, not written down, so the test holds for any price above zero that the
    // balance can pay. The later checks compare against this same figure.
    const float charged = 500 - Balance();
    EXPECT_GT(charged, 0);

    End(Vantora::GameState::Lose);
    EXPECT_FALSE(Offered("ReviveCoinsButton")) << "after a revive: no second offer";
    EXPECT_FALSE(Click("ReviveCoinsButton", 30)["ok"]);
    EXPECT_FLOAT_EQ(500 - Balance(), charged) << "charged once";

    ASSERT_TRUE(Click("RestartButton", 30)["ok"]);
    // The coin offer depends on the balance as well as on the level, so the 500 coins must leave
    // enough after the first charge for the offer to come back here.
    Fly();
    End(Vantora::GameState::Lose);
    EXPECT_TRUE(Offered("ReviveCoinsButton")) << "a new level offers again";
}

TEST_F(OfferPages, ReviveByAdvertisementRevivesOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* outcome;
        const char* state;  // after the advertisement
        const char* page;
    };
    // The two cases differ only in how the advertisement ends: "complete" puts the flyer back in
    // Gameplay, "skip" leaves the game on the Lose page.
    for (const Case& c : {Case{"complete", "Gameplay", "Gameplay"}, Case{"skip", "Lose", "Lose"}}) {
        SCOPED_TRACE(c.outcome);
        // An empty balance rules out the coin offer, so a revive here can only come from the
        // advertisement.
        SetBalance(0);
        Ads(true, c.outcome);
        Fly();
        End(Vantora::GameState::Lose);
        EXPECT_FALSE(Offered("ReviveCoinsButton")) << "too few coins";
        ASSERT_TRUE(Offered("ReviveAdButton"));
        ASSERT_TRUE(Click("ReviveAdButton", 30)["ok"]);
        WatchAdvertisement();
        EXPECT_EQ(State()["state"], c.state);
        EXPECT_EQ(State()["page"], c.page);
        EXPECT_FLOAT_EQ(Balance(), 0) << "an advertisement costs no coins";
        // Holds in both cases: after a skip the lose page is still up, yet the button is not
        // offered again.
        EXPECT_FALSE(Offered("ReviveAdButton"));
        // A completed advertisement has put the game back in flight, so the level is lost a second
        // time to bring up RestartButton. Both cases then leave by the same button, ready for the
        // next pass.
        if (State()["state"] == "Gameplay") End(Vantora::GameState::Lose);
        EXPECT_TRUE(Offered("RestartButton")) << "the lose page goes on";
        ASSERT_TRUE(Click("RestartButton", 30)["ok"]);
    }
}

TEST_F(OfferPages, NoReviveOfferInTheBonusWorld) {
    SetBalance(500);
    Ads(true, "complete");
    Fly();
    // The space is set by hand. Coins and a ready advertisement would otherwise allow both offers,
    // so the space alone must be what withholds them.
    Vantora::GameManager::Instance->setCurrentPlayerSpace(Vantora::PlayerSpace::Portal);
    End(Vantora::GameState::Lose);
    EXPECT_EQ(State()["page"], "Lose");
    EXPECT_FALSE(Offered("ReviveCoinsButton"));
    EXPECT_FALSE(Offered("ReviveAdButton"));
    Vantora::GameManager::Instance->setCurrentPlayerSpace(Vantora::PlayerSpace::MainWorld);
}

// The automation's Revive goes through the offer as a press would: paid for, once a level, and
// refused wherever no offer is shown.
TEST_F(OfferPages, TheReviveActionIsRefusedWhereNoOfferIsShown) {
    // The reply is the command's immediate answer; the thirty frames after it let a granted revive
    // reach the state before the caller reads it.
    auto revive = [&] {
        json reply = Ask({{"cmd", "action"}, {"type", "Revive"}});
        Step(30);
        return reply;
    };
    SetBalance(500);
    Ads(false, "complete");
    Fly();
    EXPECT_FALSE(revive()["ok"]) << "in flight";
    EXPECT_EQ(State()["state"], "Gameplay");

    End(Vantora::GameState::Lose);
    json paid = revive();
    ASSERT_TRUE(paid["ok"]) << paid;
    // Coins pay because the advertisement was set as not ready above.
    EXPECT_EQ(paid["paidWith"], "coins");
    EXPECT_EQ(State()["state"], "Gameplay");
    const float charged = 500 - Balance();
    EXPECT_GT(charged, 0);

    End(Vantora::GameState::Lose);
    json again = revive();
    EXPECT_FALSE(again["ok"]) << "one revive a level";
    EXPECT_NE(again["error"].get<std::string>().find("no revive"), std::string::npos);
    EXPECT_EQ(State()["state"], "Lose");
    // A refusal must cost nothing: the total spent is still that of the first revive.
    EXPECT_FLOAT_EQ(500 - Balance(), charged);

    ASSERT_TRUE(Click("RestartButton", 30)["ok"]);
    Fly();
    Vantora::GameManager::Instance->setCurrentPlayerSpace(Vantora::PlayerSpace::Portal);
    End(Vantora::GameState::Lose);
    EXPECT_FALSE(revive()["ok"]) << "in the bonus world";
    EXPECT_EQ(State()["state"], "Lose");
    Vantora::GameManager::Instance->setCurrentPlayerSpace(Vantora::PlayerSpace::MainWorld);
}

TEST_F(OfferPages, DoubleCoinsDoublesOnceAndShowsTheDoubledFigure) {
    SetBalance(0);
    Ads(true, "complete");
    Fly();
    Vantora::ScoreManager::Instance->Add(21);
    End(Vantora::GameState::Win);
    ASSERT_EQ(State()["page"], "Win");
    // Gives the figure on the page time to finish counting before its text is compared.
    Step(120);
    EXPECT_EQ(Text("LevelScoreText"), "21");
    // Taken after the level has ended, so the difference below measures the doubling alone: the
    // page goes from 21 to 42 while the balance gains 21.
    const float before = Balance();
    ASSERT_TRUE(Offered("DoubleCoinsButton"));
    ASSERT_TRUE(Click("DoubleCoinsButton", 30)["ok"]);
    // Checked before the advertisement has run its course, so the offer must go with the press and
    // not with the reward.
    EXPECT_FALSE(Offered("DoubleCoinsButton")) << "off at once";
    WatchAdvertisement();
    Step(120);
    EXPECT_EQ(Text("LevelScoreText"), "42");
    EXPECT_FLOAT_EQ(Balance() - before, 21) << "the level's coins once more";
    EXPECT_FALSE(Click("DoubleCoinsButton", 30)["ok"]) << "once only";
    EXPECT_FLOAT_EQ(Balance() - before, 21);
}

TEST_F(OfferPages, NoDoubleCoinsWithoutAnAdvertisementOrWithoutCoins) {
    struct Case {
        bool ready;
        float levelScore;
        bool offered;
    };
    // The offer needs both conditions: 10 coins with an advertisement shows it, 10 coins without
    // one does not, and neither does an advertisement with 0 coins.
    for (const Case& c : {Case{true, 10, true}, Case{false, 10, false}, Case{true, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.ready << " " << c.levelScore);
        Ads(c.ready, "complete");
        Fly();
        Vantora::ScoreManager::Instance->Add(c.levelScore);
        End(Vantora::GameState::Win);
        EXPECT_EQ(Offered("DoubleCoinsButton"), c.offered);
        ASSERT_TRUE(Click("NextLevelButton", 30)["ok"]);
        // Serves whether or not leaving the page brought up an advertisement; if the game is not
        // paused, it just runs ten frames.
        WatchAdvertisement();
    }
}

TEST_F(OfferPages, ShareCopiesTheBragAndShowsTheToast) {
    Fly();
    Vantora::ScoreManager::Instance->Add(12);
    End(Vantora::GameState::Win);
    // Clears the records of the flight, so that the share record found below comes from this
    // press.
    Ask({{"cmd", "events"}});
    ASSERT_TRUE(Click("ShareButton", 30)["ok"]);
    json events = Ask({{"cmd", "events"}})["events"];
    std::string shared;
    for (const json& e : events)
        if (e["service"] == "share" && e["name"] == "opened") shared = e["params"]["text"];
    // Compares the text up to its first line break, which also pins the score as a plain "12" with
    // no decimals. If no share was recorded the text is empty and this fails.
    EXPECT_EQ(shared.substr(0, shared.find('\n')), "Hey! My score is 12! Try beat my score in this game");
    EXPECT_NE(shared.find("\nmarket://details?id="), std::string::npos);
    json toast = Find("Toast");
    EXPECT_TRUE(toast["active"]);
    EXPECT_TRUE(Offered("NextLevelButton")) << "the blocker is down once the sheet has answered";
}

TEST_F(OfferPages, TheLeaderboardPageListsTheReportedScores) {
    // This balance is the figure expected on the leaderboard after one level has been played and
    // lost.
    SetBalance(77);
    Fly();
    End(Vantora::GameState::Lose);
    ASSERT_TRUE(Click("RestartButton", 30)["ok"]);
    ASSERT_TRUE(Click("LeaderboardsButton", 30)["ok"]);
    ASSERT_EQ(State()["page"], "Leaderboards");
    EXPECT_EQ(Text("Score"), "77") << "the best day first";
    // The date depends on the day of the run, so only its length is checked.
    EXPECT_EQ(Text("Day").size(), 10u) << "with its date";
    EXPECT_FALSE(Find("Row2")["active"]) << "one day, one row";
    EXPECT_FALSE(Find("Empty")["active"]);
    ASSERT_TRUE(Click("CloseLeaderboardsButton", 30)["ok"]);
    EXPECT_EQ(State()["page"], "MainMenu");
}

TEST_F(OfferPages, TheDailyRewardPagePaysDayOneOnFirstOpenAndNothingMoreThatDay) {
    SetBalance(0);
    EXPECT_TRUE(Find("Badge")["active"]) << "the menu shows a reward waits";
    ASSERT_TRUE(Click("DailyRewardButton", 30)["ok"]);
    ASSERT_EQ(State()["page"], "DailyReward");
    EXPECT_EQ(Text("Day"), "DAY 1");
    EXPECT_EQ(Text("Amount"), "20");
    ASSERT_TRUE(Click("CollectButton", 30)["ok"]);
    // The balance holds the reward thirty frames after the press, whether or not the coins on
    // screen have landed.
    EXPECT_FLOAT_EQ(Balance(), 20);
    EXPECT_EQ(State()["page"], "MainMenu") << "collecting closes the page";
    EXPECT_FALSE(Find("Badge")["active"]);

    // The second visit finds the page still reachable but with nothing to collect, and the balance
    // stays at 20.
    ASSERT_TRUE(Click("DailyRewardButton", 30)["ok"]);
    EXPECT_FALSE(Offered("CollectButton")) << "the same day pays nothing";
    EXPECT_TRUE(Find("Coming")["active"]);
    EXPECT_FLOAT_EQ(Balance(), 20);
    ASSERT_TRUE(Click("CloseDailyRewardButton", 30)["ok"]);
}

}  // namespace
