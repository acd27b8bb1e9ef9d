// The advertising policy, the revive and double-coins offers, the analytics level numbers, the
// leaderboard and share buttons and the daily reward, on the headless engine with the local
// platform services (no screen: an advertisement ends as soon as it shows, as configured).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Advertising.h"
#include "engine/platform/EventJournal.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/ShareSheet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/time/TimeManager.h"
#include "game/flow/GameManager.h"
#include "game/score/DailyReward.h"
#include "game/score/ScoreManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LeaderboardsManager.h"
#include "game/ui/DoubleCoinsButton.h"
#include "game/ui/LeadeboardsButton.h"
#include "game/ui/ReviveOption.h"
#include "game/ui/ShareButton.h"
#include "tests/game/TestServices.h"

using namespace Vantora;

namespace {

// The names of what the platform services were asked, "service/name", since the last call.
std::vector<std::string> Names(Engine::EventJournal& journal) {
    // Take empties the journal, so the list also serves to discard earlier calls. Parameters and
    // tokens are dropped here; the analytics tests need them and call Take themselves.
    std::vector<std::string> names;
    for (const auto& r : journal.Take()) names.push_back(r.service + "/" + r.name);
    return names;
}

// Matches the whole "service/name" text, so "advertising/interstitial" alone would count nothing.
int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// A world with the managers on one side and the services they talk to on the other, joined by the
// journal that records what was asked. Members are destroyed in reverse order, so the order of
// declaration matters: the world and its components go first, while the services passed to the
// managers by pointer still exist. Keep new services above the world.
class OffersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the managers are created, so that what they ask for in their first frame is
        // already recorded.
        Engine::EventJournal::SetCurrent(&journal);
        Engine::GameObject::Create("TimeManager")->AddComponent<AppCore::TimeManager>();
        // Short tokens that can be told apart in a printed line: the shop test expects ls with
        // level_started, lc with level_completed and po with page_opened.
        Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>()->_tokens = {
            "ls", "lc", "lf", "po"};
        ads =
            Engine::GameObject::Create("AdvertisementManager")->AddComponent<AdvertisementManager>(&service);
        leaderboards = Engine::GameObject::Create("LeaderboardsManager")
                           ->AddComponent<LeaderboardsManager>(&gameServices);
        // With the sign-in left out, the first frame journals just the banner and the tests begin
        // signed out. Tests that want the leaderboard initialise the game services or open the
        // leaderboards themselves.
        leaderboards->_signInOnStart = false;
        game = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        score = Engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        // Runs the first frame and moves its entries into startNames, so that a test body begins
        // with an empty journal and can compare whole lists.
        world.RunFrame();
        startNames = Names(journal);
    }
    void TearDown() override { Engine::EventJournal::SetCurrent(nullptr); }
    bool Paused() const { return AppCore::TimeManager::Instance->IsPaused(); }
    // Changes the saved value behind the score manager's back, and Balance sees it at once. It is
    // stored as a float although the key ends in int; the leaderboard test counts on that when it
    // sets 12.9.
    void SetBalance(float coins) { saved.prefs.SetFloat("PlayerScore_d_int", coins); }
    float Balance() const { return ScoreManager::Instance->PlayerScore(); }

    // The platform services outlive the world, as the program's do.
    Engine::EventJournal journal;
    Engine::AdvertisingService service;
    Engine::GameServices gameServices;
    Engine::World world;
    VantoraTest::TestSavedData saved;
    AdvertisementManager* ads = nullptr;
    LeaderboardsManager* leaderboards = nullptr;
    GameManager* game = nullptr;
    ScoreManager* score = nullptr;
    std::vector<std::string> startNames;  // what the first frame asked for
};

// ------------------------------------------------------------------ advertising policy

TEST_F(OffersTest, TheBannerShowsFromTheStart) {
    // Compares the whole list, so a sign-in or an interstitial in the first frame would fail this
    // test too.
    EXPECT_EQ(startNames, (std::vector<std::string>{"advertising/banner_shown"}));
}

// The step is the number of requests let pass before one shows an advertisement. With step 3,
// requests one to three pass, the fourth shows, and five and six belong to the next round; with
// step 1 every second request shows, and with step 0 each one does.
TEST_F(OffersTest, AnInterstitialOnTheFourthOfSixRequestsOnly) {
    struct Case {
        int32_t step;
        bool ready;
        std::vector<bool> shown;  // per restart or next-level request
    };
    // Each case is six requests in a row, so the expected list also tells whether the count starts
    // over after an advertisement. The last case differs from the first in readiness alone.
    for (const Case& c : {Case{3, true, {false, false, false, true, false, false}},
                          Case{0, true, {true, true, true, true, true, true}},
                          Case{1, true, {false, true, false, true, false, true}},
                          // None ready on the fourth: the next try is again four requests away.
                          Case{3, false, {false, false, false, false, false, false}}}) {
        ads->_interstitialStep = c.step;
        service.Configure({c.ready, Engine::AdOutcome::Complete});
        std::vector<bool> shown;
        for (int i = 0; i < 6; ++i) {
            bool paused = false;
            // Here an advertisement opens and closes inside the one call, so Paused() is false
            // again by the time the call returns. Listening to the event and keeping any true
            // value is what catches the short pause.
            auto handle =
                AppCore::TimeManager::Instance->OnPauseEvent().Subscribe([&](bool p) { paused |= p; });
            // Alternates the two buttons, which feed one shared count: with step 3 the fourth
            // request is a NextLevel, and the three before it were of both kinds.
            game->TrackUIButtonAction(i % 2 ? UIButtonType::NextLevel : UIButtonType::Restart);
            // The handler refers to a variable of this pass of the loop, so it has to be gone
            // before the pass ends.
            AppCore::TimeManager::Instance->OnPauseEvent().Unsubscribe(handle);
            const auto names = Names(journal);
            // Exactly one counts as shown; two advertisements for a single request would be
            // recorded as false and fail the comparison.
            shown.push_back(Count(names, "advertising/interstitial_shown") == 1);
            EXPECT_EQ(paused, shown.back()) << "paused exactly while one shows";
            EXPECT_FALSE(Paused()) << "and resumed when it closes";
        }
        EXPECT_EQ(shown, c.shown) << "step " << c.step << (c.ready ? " ready" : " none ready");
        // Start the next case from a fresh count.
        while (ads->CurrentInterstitialStep() != 0) ads->ShowInterstitialAd();
        // The extra requests above may have shown an advertisement of their own. Dropping their
        // entries keeps it out of the first request of the next case.
        Names(journal);
    }
}

// Follows the reward type from the request to the close event: the manager remembers what was
// asked for, and the event hands it back together with whether the advertisement was watched to
// its end.
TEST_F(OffersTest, ARewardedAdvertisementReportsItsOutcomeWithTheRewardAskedFor) {
    std::vector<std::pair<bool, RewardType>> closed;
    ads->OnRewardedAdClosed().Subscribe([&](bool ok, RewardType type) { closed.emplace_back(ok, type); });

    // A skip still raises the close event, with false and the type asked for, so a listener has to
    // look at the flag before it gives anything.
    service.Configure({true, Engine::AdOutcome::Skip});
    ads->ShowRewardedAd(RewardType::Revive);
    EXPECT_FALSE(Paused()) << "a skipped advertisement resumes the game";
    service.Configure({true, Engine::AdOutcome::Complete});
    ads->ShowRewardedAd(RewardType::DoubleCoins);
    // The service reports a second completion after the close: nobody is rewarded for it.
    service.OnRewardedCompleted.Invoke();
    // The third pair is the late completion. The event is raised again with true, but the
    // remembered type was cleared by the close before it, so listeners that check for their own
    // type find None.
    EXPECT_EQ(closed,
              (std::vector<std::pair<bool, RewardType>>{
                  {false, RewardType::Revive}, {true, RewardType::DoubleCoins}, {true, RewardType::None}}));
    // Two entries per request and none for the late completion, which was invoked on the event
    // directly and not through a shown advertisement.
    EXPECT_EQ(Names(journal),
              (std::vector<std::string>{"advertising/rewarded_shown", "advertising/rewarded_skipped",
                                        "advertising/rewarded_shown", "advertising/rewarded_completed"}));
}

// With nothing to show there is no pause, no close event and no journal entry, so a caller cannot
// count on hearing back. The type stays pending, as nothing has come to clear it.
TEST_F(OffersTest, ARewardedRequestWhileNoneIsReadyOnlyRemembersTheReward) {
    service.Configure({false, Engine::AdOutcome::Complete});
    int closes = 0;
    ads->OnRewardedAdClosed().Subscribe([&](bool, RewardType) { ++closes; });
    ads->ShowRewardedAd(RewardType::Revive);
    EXPECT_EQ(ads->PendingRewardType(), RewardType::Revive);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(Names(journal).empty());
}

// ------------------------------------------------------------------ revive

class ReviveTest : public OffersTest {
protected:
    // Builds the offer as a parent with two child buttons, fills in its price and button table,
    // and then runs a frame so that the new components are started before any state change reaches
    // them.
    void SetUp() override {
        OffersTest::SetUp();
        auto* go = Engine::GameObject::Create("ReviveOption");
        coinsButton =
            Engine::GameObject::Create("ReviveCoinsButton", go->transform())->AddComponent<Engine::Button>();
        adButton =
            Engine::GameObject::Create("ReviveAdButton", go->transform())->AddComponent<Engine::Button>();
        revive = go->AddComponent<ReviveOption>();
        revive->_revivePrice = 30;
        // The two numbers of an entry are the button's width when both ways of paying are offered
        // and its width when fewer are: 200 beside the other button, 400 without it. The two
        // buttons have different figures so that a mix-up shows.
        revive->_reviveButtons = {
            {ReviveButtonType::ReviveCoins, coinsButton->gameObject()->AddComponent<UIButton>(), 200, 400},
            {ReviveButtonType::ReviveRewarded, adButton->gameObject()->AddComponent<UIButton>(), 210, 420}};
        world.RunFrame();
        // Going through WaitingInput to Gameplay begins a level, which is also what makes the
        // revive available again. The tests below repeat this pair whenever they need a fresh
        // offer.
        game->SetGameState(GameState::WaitingInput);
        game->SetGameState(GameState::Gameplay);
    }
    // Needs a LayoutElement on the button and does not check for one. SetUp adds none by name,
    // which is why the reset in the width test looks before it writes.
    float Width(Engine::Button* b) const {
        return b->gameObject()->GetComponent<Engine::LayoutElement>()->preferredWidth;
    }
    ReviveOption* revive = nullptr;
    Engine::Button* coinsButton = nullptr;
    Engine::Button* adButton = nullptr;
};

// The price is 30, so the first revive takes 100 to 70. The second death comes with 70 coins left,
// enough to pay again, so it is the limit per level and not the balance that hides the offer.
TEST_F(ReviveTest, ForCoinsChargesOnceAndOnlyOncePerLevel) {
    SetBalance(100);
    game->SetGameState(GameState::Lose);
    ASSERT_TRUE(revive->Visible());
    // The click does its whole work before it returns: the charge, the return to Gameplay and the
    // hiding of the offer can be checked straight away.
    EXPECT_TRUE(coinsButton->Click());
    EXPECT_EQ(Balance(), 70);
    EXPECT_EQ(game->CurrentGameState(), GameState::Gameplay) << "back to flight";

    game->SetGameState(GameState::Lose);
    EXPECT_FALSE(revive->Visible()) << "a second death in the level: no offer";
    EXPECT_FALSE(coinsButton->Click()) << "and its buttons take no click";
    EXPECT_EQ(Balance(), 70);

    // Returning to Gameplay by a revive does not renew the offer, as the second death showed;
    // passing through WaitingInput does.
    game->SetGameState(GameState::WaitingInput);
    game->SetGameState(GameState::Gameplay);
    game->SetGameState(GameState::Lose);
    EXPECT_TRUE(revive->Visible()) << "a new level offers again";
}

// A skip uses up the offer for this death but is not counted as a revive. The second half plays a
// new level with a completed advertisement and shows that this one does count.
TEST_F(ReviveTest, ForAnAdvertisementChargesNothingAndASkipLeavesThePlayerDown) {
    SetBalance(100);
    service.Configure({true, Engine::AdOutcome::Skip});
    game->SetGameState(GameState::Lose);
    EXPECT_TRUE(adButton->Click());
    EXPECT_EQ(game->CurrentGameState(), GameState::Lose) << "skipped: no revive";
    EXPECT_FALSE(revive->Visible()) << "and no offer either";
    EXPECT_EQ(revive->ReviveCount(), 0);

    game->SetGameState(GameState::WaitingInput);
    game->SetGameState(GameState::Gameplay);
    service.Configure({true, Engine::AdOutcome::Complete});
    game->SetGameState(GameState::Lose);
    EXPECT_TRUE(adButton->Click());
    EXPECT_EQ(game->CurrentGameState(), GameState::Gameplay);
    EXPECT_EQ(Balance(), 100) << "an advertisement costs no coins";
    // 100 coins and a ready advertisement would both allow an offer here. It stays hidden because
    // the two ways of paying share one limit.
    game->SetGameState(GameState::Lose);
    EXPECT_FALSE(revive->Visible()) << "once per level, whichever way it was paid";
}

// A way of paying is offered when it can be used: coins from a balance that covers the price of
// 30, the advertisement when one is ready. With neither, or in the portal, there is no offer at
// all.
TEST_F(ReviveTest, OffersWhatIsAvailableAtItsWidth) {
    struct Case {
        float balance;
        bool adReady;
        PlayerSpace space;
        bool shown, coins, ad;
        float coinsWidth, adWidth;
    };
    // The widths are set on both buttons, hidden ones included: 200 and 210 when both or neither
    // can be used, 400 and 420 when just one can. In the portal row the button and width columns
    // are not compared.
    for (const Case& c : {Case{100, true, PlayerSpace::MainWorld, true, true, true, 200, 210},
                          Case{100, false, PlayerSpace::MainWorld, true, true, false, 400, 420},
                          Case{10, true, PlayerSpace::MainWorld, true, false, true, 400, 420},
                          Case{10, false, PlayerSpace::MainWorld, false, false, false, 200, 210},
                          Case{100, true, PlayerSpace::Portal, false, true, true, -1, -1}}) {
        SetBalance(c.balance);
        service.Configure({c.adReady, Engine::AdOutcome::Complete});
        // An earlier case may have switched a button off or left its width behind. Both are put
        // back first, the width to -1, so that a right answer has to come from this case.
        coinsButton->gameObject()->SetActive(true);
        adButton->gameObject()->SetActive(true);
        for (auto* b : {coinsButton, adButton})
            if (auto* e = b->gameObject()->GetComponent<Engine::LayoutElement>()) e->preferredWidth = -1;
        // Set ahead of the state change, because the offer is decided when the game enters Lose.
        game->setCurrentPlayerSpace(c.space);
        game->SetGameState(GameState::Lose);
        SCOPED_TRACE(testing::Message() << "balance " << c.balance << " ad " << c.adReady);
        EXPECT_EQ(revive->Visible(), c.shown);
        if (c.space == PlayerSpace::MainWorld) {
            EXPECT_EQ(coinsButton->gameObject()->activeSelf(), c.coins);
            EXPECT_EQ(adButton->gameObject()->activeSelf(), c.ad);
            EXPECT_EQ(Width(coinsButton), c.coinsWidth);
            EXPECT_EQ(Width(adButton), c.adWidth);
        }
        // Begins a new level, so that the limit of one revive per level cannot hide the offer of
        // the next case.
        game->SetGameState(GameState::WaitingInput);
        game->SetGameState(GameState::Gameplay);
    }
}

// The balance is looked at twice, when the offer is made and again at the click. 100 coins bring
// the offer up; with 10 left the click is accepted by the button, yet nothing is charged and the
// player stays down.
TEST_F(ReviveTest, TooFewCoinsByTheTimeOfTheClickOnlyHidesTheOffer) {
    SetBalance(100);
    game->SetGameState(GameState::Lose);
    SetBalance(10);
    EXPECT_TRUE(coinsButton->Click());
    EXPECT_EQ(Balance(), 10);
    EXPECT_EQ(game->CurrentGameState(), GameState::Lose);
    EXPECT_FALSE(revive->Visible());
}

// ------------------------------------------------------------------ double coins

TEST_F(OffersTest, DoubleCoinsDoublesTheLevelScoreOnceAndReportsTheDoubledFigure) {
    // The fixture leaves the sign-in out, so the game services are brought up by hand for the
    // leaderboard figure checked below.
    gameServices.Initialize();
    auto* go = Engine::GameObject::Create("DoubleCoinsButton");
    auto* button = go->AddComponent<Engine::Button>();
    auto* offer = go->AddComponent<DoubleCoinsButton>();
    world.RunFrame();

    // The balance goes from 100 to 127 by 20 ring points and 7 for distance. The level score holds
    // the 20 alone, so doubling makes it 40 and adds 20 to the balance: 127 + 20 = 147.
    SetBalance(100);
    game->SetGameState(GameState::WaitingInput);
    game->SetGameState(GameState::Gameplay);
    score->Add(20);
    score->AddDistanceScore(7);
    game->SetGameState(GameState::Win);
    EXPECT_EQ(Balance(), 127);
    // Whether the offer can be taken is decided in this call, from the level score and from an
    // advertisement being ready, so it has to come after the points are in.
    offer->ShowAnimation(true, false);
    ASSERT_TRUE(offer->Available());
    Names(journal);

    // One click runs the whole chain before it returns: the advertisement shows and completes, the
    // close event carries DoubleCoins, and the offer adds the points and reports the new balance.
    EXPECT_TRUE(button->Click());
    EXPECT_FALSE(offer->Available()) << "off at once: no second click";
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(score->LevelScore(), 40);
    EXPECT_EQ(Balance(), 147) << "the ring points once more, not the distance";
    EXPECT_EQ(gameServices.Best("Score"), 147) << "the doubled balance reaches the leaderboard";
    service.OnRewardedCompleted.Invoke();  // a stray second completion
    EXPECT_EQ(score->LevelScore(), 40);
    EXPECT_EQ(Balance(), 147);
}

// The scale runs from the smallest value past the normal size to the largest and back to 1. The
// peak lies between two frames or on one, so the test tracks the maximum over all frames.
TEST_F(OffersTest, DoubleCoinsPopsInFromItsSmallestScaleAndSettlesAtItsOwnSize) {
    auto* go = Engine::GameObject::Create("DoubleCoinsButton");
    go->AddComponent<Engine::Button>();
    auto* offer = go->AddComponent<DoubleCoinsButton>();
    offer->_animationDuration = 0.3f;
    offer->_minScale = 0.7f;
    offer->_maxScale = 1.2f;
    world.RunFrame();
    // Without coins earned in the level there is no offer, and so nothing to animate.
    score->Add(5);
    offer->ShowAnimation(true, false);
    // Checked before a frame has run: the call itself sets the starting scale, so the button is
    // not drawn at full size first.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.7f) << "starts small";
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        world.RunFrame();
        largest = std::max(largest, go->transform()->localScale().x);
    }
    // The wider tolerance allows for a peak that falls between two frames; the end value is exact
    // enough for a much smaller one.
    EXPECT_NEAR(largest, 1.2f, 0.02f) << "grows past its size";
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f) << "and settles at it";
}

// Both conditions must hold, so each of the first two cases leaves out one of them.
TEST_F(OffersTest, DoubleCoinsIsOfferedOnlyWithAnAdvertisementAndCoinsEarned) {
    auto* go = Engine::GameObject::Create("DoubleCoinsButton");
    go->AddComponent<Engine::Button>();
    auto* offer = go->AddComponent<DoubleCoinsButton>();
    world.RunFrame();
    struct Case {
        bool ready;
        float levelScore;
        bool available;
    };
    for (const Case& c : {Case{true, 0, false}, Case{false, 20, false}, Case{true, 20, true}}) {
        service.Configure({c.ready, Engine::AdOutcome::Complete});
        score->setLevelScore(c.levelScore);
        // Each call decides anew on the same button, so the third case becomes available after two
        // refusals.
        offer->ShowAnimation(true, false);
        EXPECT_EQ(offer->Available(), c.available) << c.ready << " " << c.levelScore;
    }
}

// ------------------------------------------------------------------ analytics

TEST_F(OffersTest, LevelNumbersOfAFreshInstallCountFromOne) {
    struct Case {
        GameState end;
        std::vector<std::pair<std::string, int64_t>> levels;  // "service/name" and its level number
    };
    // A lost and a won first level both report 1 at the start and at the end. A win must not make
    // its closing events carry the number of the level that comes next.
    for (const Case& c : {Case{GameState::Lose,
                               {{"analytics/level_start", 1},
                                {"attribution/level_started", 1},
                                {"analytics/level_end", 1},
                                {"attribution/level_failed", 1}}},
                          Case{GameState::Win,
                               {{"analytics/level_start", 1},
                                {"attribution/level_started", 1},
                                {"analytics/level_end", 1},
                                {"attribution/level_completed", 1}}}}) {
        // Clears the progress saved by the case before, so that each case starts from a fresh
        // install.
        saved.prefs.DeleteAll();
        game->SetGameState(GameState::WaitingInput);
        // Drops what entering WaitingInput may have sent; the list below begins with the start
        // button.
        journal.Take();
        game->TrackUIButtonAction(UIButtonType::StartGame);
        game->SetGameState(GameState::Gameplay);
        game->SetGameState(c.end);
        std::vector<std::pair<std::string, int64_t>> levels;
        for (const auto& r : journal.Take())
            for (const auto& p : r.params) {
                // Analytics carries the number as an integer under "level", attribution as text
                // under "level_number". std::get throws when the stored type is another one, so
                // the types are tested along with the values.
                if (p.name == "level")
                    levels.emplace_back(r.service + "/" + r.name, std::get<int64_t>(p.value));
                if (p.name == "level_number")
                    levels.emplace_back(r.service + "/" + r.name, std::stoll(std::get<std::string>(p.value)));
            }
        EXPECT_EQ(levels, c.levels) << ToString(c.end);
    }
}

TEST_F(OffersTest, WinningTheThirdLevelReportsThreeAndTheShopTwiceSendsTwoOfEach) {
    // The saved value counts from zero: 2 stands for the third level, which is reported as 3.
    saved.prefs.SetInt("Level_d_int", 2);
    game->TrackUIButtonAction(UIButtonType::StartGame);
    game->SetGameState(GameState::Gameplay);
    game->SetGameState(GameState::Win);
    // Two taps on the shop must give two reports to each service; repeated page openings are not
    // merged.
    game->TrackUIButtonAction(UIButtonType::Shop);
    game->TrackUIButtonAction(UIButtonType::Shop);
    std::vector<std::string> lines;
    for (const auto& r : journal.Take()) {
        // Score traffic to the leaderboard is not the subject here and would only lengthen the
        // expected list.
        if (r.service == "leaderboard") continue;
        // The token is printed when there is one, which shows that the attribution entries carry
        // theirs and the analytics entries have none.
        std::string line = r.service + "/" + r.name + (r.token.empty() ? "" : " [" + r.token + "]");
        for (const auto& p : r.params)
            line += " " + p.name + "=" +
                    std::visit(
                        [](const auto& v) {
                            // Text is printed as it is and numbers go through std::to_string,
                            // which has no overload for text; if constexpr keeps that branch from
                            // being compiled for it. A bool would print as 1, so the "true"
                            // expected below is stored as text.
                            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                                return v;
                            else
                                return std::to_string(v);
                        },
                        p.value);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "analytics/level_start level=3",
                         "attribution/level_started [ls] level_number=3",
                         "analytics/level_end level=3 successfully_finished=true",
                         "attribution/level_completed [lc] level_number=3",
                         "analytics/player_action opened_page=store_page",
                         "attribution/page_opened [po] opened_page=store_page",
                         "analytics/player_action opened_page=store_page",
                         "attribution/page_opened [po] opened_page=store_page",
                     }));
}

// ------------------------------------------------------------------ leaderboards and share

TEST_F(OffersTest, TheLeaderboardButtonWaitsForSignInAndTheFirstTapSignsIn) {
    // The button follows the sign-in state: dimmed and deaf to clicks until the services are
    // signed in, then usable without another frame.
    auto* go = Engine::GameObject::Create("LeaderboardsButton");
    auto* button = go->AddComponent<Engine::Button>();
    auto* leaderboardButton = go->AddComponent<LeadeboardsButton>();
    int opened = 0;
    leaderboards->OnLeaderboardsOpened.Subscribe([&] { ++opened; });
    world.RunFrame();
    EXPECT_FALSE(leaderboardButton->Active()) << "dimmed before sign-in";
    EXPECT_FALSE(button->Click()) << "and untouchable";

    // Called on the manager directly, because the dimmed button would not pass a click on.
    leaderboards->OpenLeaderboards();
    EXPECT_EQ(opened, 0) << "the first tap only signs in";
    EXPECT_TRUE(leaderboardButton->Active()) << "signed in: usable";
    // The whole list again: signing in neither shows the board nor reports a page as opened.
    EXPECT_EQ(Names(journal), (std::vector<std::string>{"leaderboard/sign_in"}));
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Names(journal), (std::vector<std::string>{"leaderboard/show", "analytics/player_action",
                                                        "attribution/page_opened"}));
    // Tells the button directly that the sign-in failed, after it had been usable, to show that
    // the state can also go back.
    leaderboardButton->Initialize(false);
    EXPECT_FALSE(leaderboardButton->Active()) << "a failed sign-in keeps it dimmed";
}

TEST_F(OffersTest, ScoresReachTheLeaderboardByDayAndTheTopTenShowsThem) {
    gameServices.Initialize();
    int day = 1;
    // The handler reads the variable when it is called, so changing day below moves the
    // leaderboard's calendar.
    leaderboards->today = [&] { return Engine::CalendarDay{2026, 12, day}; };
    // Entering Lose sends the whole balance, not the level score. It is cut and not rounded: 12.9
    // arrives as 12.
    SetBalance(12.9f);
    game->SetGameState(GameState::Lose);
    day = 2;
    SetBalance(40);
    game->SetGameState(GameState::Gameplay);
    game->SetGameState(GameState::Lose);
    auto top = leaderboards->Top();
    // Two losses on two days give two rows, with the 40 of the second day ahead of the 12. The day
    // is written with month and day in two digits.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].score, 40);
    EXPECT_EQ(top[0].day, "2026-12-02");
    EXPECT_EQ(top[1].score, 12) << "truncated to a whole number";
}

TEST_F(OffersTest, ShareSendsTheBragWithTheStoreLinkToTheClipboard) {
    // Keeps the text in the sheet for lastText and leaves the clipboard of the machine running the
    // test alone.
    Engine::ShareSheet sheet(/*systemClipboard=*/false);
    Engine::ShareSheet::SetCurrent(&sheet);
    auto* go = Engine::GameObject::Create("ShareButton");
    auto* button = go->AddComponent<Engine::Button>();
    auto* share = go->AddComponent<ShareButton>();
    // The identifier is appended to the link as it stands, so the link has to end where the
    // identifier begins.
    share->_storeLink = "market://details?id=";
    share->_applicationIdentifier = "com.example.game";
    world.RunFrame();
    score->setLevelScore(12);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(sheet.lastText(),
              "Hey! My score is 12! Try beat my score in this game\nmarket://details?id=com.example.game");
    EXPECT_EQ(Names(journal), (std::vector<std::string>{"share/opened", "analytics/player_action",
                                                        "attribution/page_opened"}));
    // 12.5 gives 13, where rounding halves to even would give 12. The 20 characters reach just
    // past the number, so a decimal part would show up as well.
    EXPECT_EQ(share->ShareText(12.5f).substr(0, 20), "Hey! My score is 13!") << "halves round up";
    // The sheet is a local of this test and must not stay the current one after it is gone.
    Engine::ShareSheet::SetCurrent(nullptr);
}

// ------------------------------------------------------------------ daily reward

TEST_F(OffersTest, TheDailyRewardPaysOncePerDayAndGrowsWithTheStreak) {
    auto* daily = Engine::GameObject::Create("DailyReward")->AddComponent<DailyReward>();
    // One amount per day of the streak; days past the seventh pay the last amount.
    daily->_rewards = {20, 30, 40, 50, 60, 80, 100};
    Engine::CalendarDay today{2026, 12, 1};
    daily->today = [&] { return today; };
    auto on = [](int32_t year, int32_t month, int32_t day) { return Engine::CalendarDay{year, month, day}; };
    // The steps build on each other: one component and one saved state go through the whole list,
    // so changing a step changes what the later ones should pay.
    struct Step {
        Engine::CalendarDay day;
        int32_t paid;
        const char* what;
    };
    SetBalance(0);
    float expected = 0;
    for (const Step& s :
         {Step{on(2026, 12, 1), 20, "first open: day 1"},
          Step{on(2026, 12, 1), 0, "the same day pays nothing"},
          Step{on(2026, 12, 2), 30, "the next day: day 2"},
          Step{on(2026, 12, 5), 20, "two days missed: day 1 again"},
          Step{on(2026, 12, 4), 0, "a clock moved back pays nothing"},
          Step{on(2026, 12, 5), 0, "nor when it comes back to the day paid"},
          Step{on(2026, 12, 6), 30, "the streak goes on from the last payment"},
          Step{on(2026, 12, 7), 40, ""}, Step{on(2026, 12, 8), 50, ""}, Step{on(2026, 12, 9), 60, ""},
          Step{on(2026, 12, 10), 80, ""}, Step{on(2026, 12, 11), 100, "day 7"},
          Step{on(2026, 12, 12), 100, "the cap holds after day 7"},
          Step{on(2027, 1, 1), 20, "across the year: a gap"}}) {
        // What counts is the distance from the last day paid. December 5 pays day 1, the clock
        // going back to the 4th changes nothing, and the 6th is therefore the next day and pays 30
        // for day 2.
        today = s.day;
        // The two questions come before Collect and must not change anything, or Collect would pay
        // a different amount.
        EXPECT_EQ(daily->IsRewardWaiting(), s.paid > 0) << s.what;
        EXPECT_EQ(daily->WaitingCoins(), s.paid) << s.what;
        EXPECT_EQ(daily->Collect(), s.paid) << s.what;
        expected += static_cast<float>(s.paid);
        EXPECT_EQ(Balance(), expected) << s.what;
        EXPECT_FALSE(daily->IsRewardWaiting()) << "after collecting: " << s.what;
    }
    // The state is saved as the last day paid and the day of the streak, split by a semicolon;
    // after the gap the streak is back at 1.
    EXPECT_EQ(saved.prefs.GetString("DailyWordTimer_d_string", ""), "2027-01-01;1");
}

TEST_F(OffersTest, AnUnreadableDailyRewardStateStartsTheStreakAgain) {
    auto* daily = Engine::GameObject::Create("DailyReward")->AddComponent<DailyReward>();
    daily->_rewards = {20, 30};
    daily->today = [] { return Engine::CalendarDay{2026, 12, 2}; };
    // In turn: no date at all, no streak part, a streak that is not a number, a negative streak,
    // and a day the calendar does not have.
    for (const char* text : {"garbage", "2026-12-01", "2026-12-01;x", "2026-12-01;-3", "2026-02-30;2"}) {
        saved.prefs.SetString("DailyWordTimer_d_string", text);
        EXPECT_EQ(daily->WaitingDay(), 1) << text;
    }
    // The same date as in three of the broken texts, now with a proper streak of 1. Yesterday was
    // day 1, so today is day 2 and pays 30, which shows that the rejected texts failed on their
    // form and not on their date.
    saved.prefs.SetString("DailyWordTimer_d_string", "2026-12-01;1");
    EXPECT_EQ(daily->WaitingCoins(), 30);
}

}  // namespace
