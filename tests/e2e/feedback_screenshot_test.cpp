// The moments that reward a player, at phone size: the finish gate ahead and its burst as the
// flyer passes, the win page a moment later; coins flying to their counter from the daily reward
// and from x2 COINS, the counter counting up once they land. Saved to build/screenshots/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/score/ScoreManager.h"
#include "game/ui/CoinFlight.h"
#include "tests/e2e/AutomationSession.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class Feedback : public ::testing::Test, protected VantoraTest::AutomationSession {
protected:
    // A first launch has no saved level and opens on the touch hint.
    void Open(bool autoplay, bool firstLaunch = false) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test provides Xvfb)";
        Vantora::App::Options o = VantoraTest::AutomatedWindow(540, 960, 4);
        o.autoplay = autoplay;
        if (!firstLaunch) o.level = 1;
        if (!AutomationSession::Open(o, "feedback")) GTEST_SKIP() << "no window could be opened";
        fs::create_directories(fs::path(VANTORA_BUILD_DIR) / "screenshots");
    }
    void Shot(const std::string& name) {
        std::string path = (fs::path(VANTORA_BUILD_DIR) / "screenshots" / name).string();
        ASSERT_TRUE(Ask({{"cmd", "screenshot"}, {"path", path}})["ok"]) << path;
    }
    int Played(const std::string& sound) {
        int n = 0;
        heard = Ask({{"cmd", "sounds"}});
        for (const json& s : heard["sounds"])
            if (s["sound"] == sound && s["action"] == "play") ++n;
        return n;
    }
    json heard;
    static Vantora::CoinFlight* FlightOn(const char* object) {
        Engine::GameObject* go = Engine::GameObject::Find(object);
        return go ? go->GetComponent<Vantora::CoinFlight>() : nullptr;
    }
};

TEST_F(Feedback, TheFinishGateStandsAtTheFinishAndBurstsAsTheFlyerPasses) {
    Open(true);
    Step(60);
    const float finishZ = Ask({{"cmd", "course"}})["finishZ"];
    json arch = Find("Arch");
    ASSERT_TRUE(arch["found"]);
    EXPECT_TRUE(arch["active"]) << "placed with the level's path";
    EXPECT_NEAR(arch["position"][2].get<float>(), finishZ, 1.0f) << "on the finish plane";

    WaitForState("Gameplay", 100, 10);
    // A bonus world on the way is flown through first; the gate is in the main world.
    auto far = [&] {
        json s = State();
        return s["space"] != "MainWorld" || s["player"]["position"][2].get<float>() < finishZ - 150;
    };
    for (int i = 0; i < 8000 && State()["state"] == "Gameplay" && far(); ++i) Step(2);
    ASSERT_EQ(State()["state"], "Gameplay") << "the autopilot reaches the finish";
    Shot("finish_gate.png");

    for (int i = 0; i < 3000 && State()["state"] == "Gameplay"; ++i) Step(1);
    ASSERT_EQ(State()["state"], "Win");
    // The autopilot would go on to the next level; a player looks first.
    Ask({{"cmd", "autopilot"}, {"on", false}});
    Engine::GameObject* burst = Engine::GameObject::Find("FinishBurst");
    ASSERT_NE(burst, nullptr);
    Step(6);
    EXPECT_GT(burst->GetComponent<Engine::ParticleSystem>()->particleCount(), 0) << "the burst is out";
    EXPECT_NE(State()["page"], "Win") << "the page waits while the burst plays";
    Shot("finish_burst.png");
    auto* manager = dynamic_cast<Vantora::GameManager*>(&Vantora::GameManager::Instance.Get());
    ASSERT_NE(manager, nullptr);
    Step(static_cast<int>(manager->_winPageDelay * 60) + 60);
    EXPECT_EQ(State()["page"], "Win") << "then the win page";
}

TEST_F(Feedback, CoinsFlyToTheCounterWhichCountsUpOnceTheyLand) {
    Open(false);
    Step(60);
    Click("TutorialHint");
    Ask({{"cmd", "set_prefs"}, {"values", {{"PlayerScore_d_int", 0}}}});
    Step(30);
    Ask({{"cmd", "sounds"}});

    // The daily reward, from its button to the balance.
    ASSERT_TRUE(Click("DailyRewardButton")["ok"]);
    Step(40);
    const std::string amount = Text("Amount");
    ASSERT_TRUE(Click("CollectButton")["ok"]);
    Step(12);
    Vantora::CoinFlight* daily = FlightOn("ScoreCounter");
    ASSERT_NE(daily, nullptr);
    EXPECT_GT(daily->Flying(), 0) << "coins in the air";
    EXPECT_EQ(Text("ScoreText"), "0") << "the counter waits for them";
    EXPECT_EQ(Played("CoinsGiven"), 1) << heard.dump() << " state " << State().dump();
    Shot("coins_daily.png");
    Step(static_cast<int>((daily->Seconds() + 1.5f) * 60));
    EXPECT_EQ(daily->Flying(), 0);
    EXPECT_EQ(Text("ScoreText"), amount) << "then counts up to the new balance";

    // x2 COINS on the win page, from the button to the level's coins.
    ASSERT_TRUE(Ask({{"cmd", "ads"}, {"ready", true}, {"outcome", "complete"}})["ok"]);
    ASSERT_TRUE(Click("StartButton")["ok"]);
    WaitForState("Gameplay", 60, 10);
    Vantora::ScoreManager::Instance->Add(15);
    Vantora::GameManager::Instance->SetGameState(Vantora::GameState::Win);
    Step(200);
    ASSERT_EQ(State()["page"], "Win");
    ASSERT_TRUE(Click("DoubleCoinsButton")["ok"]);
    for (int i = 0; i < 100 && State()["paused"] == true; ++i) Step(30);
    Vantora::CoinFlight* doubled = FlightOn("Win");
    ASSERT_NE(doubled, nullptr);
    for (int i = 0; i < 120 && doubled->Flying() == 0; ++i) Step(1);
    Step(10);
    EXPECT_GT(doubled->Flying(), 0) << "coins fly from x2 COINS";
    EXPECT_EQ(Text("LevelScoreText"), "15") << "the level's coins wait for them";
    Shot("coins_double.png");
    Step(static_cast<int>((doubled->Seconds() + 2.0f) * 60));
    EXPECT_EQ(Text("LevelScoreText"), "30");
}

// A first launch opens on the touch hint; the daily reward collected over it still sends its coins.
TEST_F(Feedback, OnAFirstLaunchTheDailyRewardsCoinsFlyOverTheTouchHint) {
    Open(false, true);
    Step(60);
    ASSERT_EQ(State()["state"], "Tutorial");
    ASSERT_TRUE(Ask({{"cmd", "click"}, {"name", "DailyRewardButton"}})["ok"]);
    Step(40);
    ASSERT_TRUE(Ask({{"cmd", "click"}, {"name", "CollectButton"}})["ok"]);
    Step(12);
    Vantora::CoinFlight* daily = FlightOn("ScoreCounter");
    ASSERT_NE(daily, nullptr);
    EXPECT_GT(daily->Flying(), 0) << "coins in the air";
    Shot("coins_daily_first_launch.png");
}

}  // namespace
