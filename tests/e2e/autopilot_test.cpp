/*
 * Checks the autopilot both as a start option, playing the first level on ten seeds, and as a
 * command switched on and off in a running automation session. Both tests step a headless GameApp
 * on a fresh data folder and take the level number moving from 0 to 1 as the win, read from
 * GameManager in one and from the state reply in the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "game/flow/GameManager.h"

using nlohmann::json;
using Vantora::App::Automation;
using Vantora::App::GameApp;
using Vantora::App::Options;

namespace {

std::string FreshDir(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vantora-autopilot-" + tag + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

Options Autoplay(const std::string& dir, uint32_t seed, int level = -1) {
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.dataDir = dir;
    o.seed = seed;
    o.seedGiven = true;
    o.level = level;
    return o;
}

}  // namespace

// The autopilot is also our difficulty probe: level 0 must stay winnable nearly always.
TEST(Autopilot, WinsTheFirstLevelOnNineOfTenSeeds) {
    int wins = 0;
    std::string report;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        std::string dir = FreshDir("level0");
        GameApp app(Autoplay(dir, seed));
        ASSERT_TRUE(app.Start());
        int frames = 0;
        // Only the level number or the frame limit ends the loop. A lost attempt does not, so a
        // seed counts as won if the level is passed at any time within 4000 frames.
        while (frames < 4000 && Vantora::GameManager::Level() == 0) {
            app.RunFrame();
            ++frames;
        }
        bool won = Vantora::GameManager::Level() == 1;
        wins += won ? 1 : 0;
        report +=
            " seed " + std::to_string(seed) + (won ? " won at frame " + std::to_string(frames) : " lost");
        std::filesystem::remove_all(dir);
    }
    EXPECT_GE(wins, 9) << report;
}

TEST(Autopilot, StartsFliesAndCanBeSwitchedOffInAnAutomationSession) {
    std::string dir = FreshDir("session");
    // The helper switches the autopilot on, so it is turned off again here: nothing steers until
    // the session sends the `autopilot` command.
    Options o = Autoplay(dir, 5);
    o.autoplay = false;
    o.automation = true;
    GameApp app(o);
    ASSERT_TRUE(app.Start());
    Automation a(app);
    auto ask = [&](const json& cmd) { return json::parse(a.Handle(cmd.dump())); };

    ask({{"cmd", "step"}, {"frames", 120}});
    EXPECT_EQ(ask({{"cmd", "state"}})["state"], "Tutorial") << "nobody touched the first level's hint";

    EXPECT_TRUE(ask({{"cmd", "autopilot"}, {"on", true}})["ok"]);
    ask({{"cmd", "step"}, {"frames", 300}});
    json flying = ask({{"cmd", "state"}});
    EXPECT_EQ(flying["state"], "Gameplay");
    float z = flying["player"]["position"][2].get<float>();
    EXPECT_GT(z, 50.0f) << "the character flies forward";

    // Allows up to 40 rounds of 100 frames, 4000 on top of the 300 already flown, and stops at the
    // first state reply with another level.
    for (int i = 0; i < 40 && ask({{"cmd", "state"}})["level"] == 0; ++i)
        ask({{"cmd", "step"}, {"frames", 100}});
    EXPECT_EQ(ask({{"cmd", "state"}})["level"], 1) << "the autopilot won the level";
    json haptics = ask({{"cmd", "haptics"}})["haptics"];
    ASSERT_FALSE(haptics.empty());
    for (const auto& h : haptics) EXPECT_EQ(h["type"], "ImpactHeavy") << "crashes and the win are felt";
    // No frames run between the two calls, so the second finds nothing new.
    EXPECT_TRUE(ask({{"cmd", "haptics"}})["haptics"].empty()) << "each call answers what is new";

    EXPECT_TRUE(ask({{"cmd", "autopilot"}, {"on", false}})["ok"]);
    // A text is refused rather than read as true.
    EXPECT_FALSE(ask({{"cmd", "autopilot"}, {"on", "yes"}})["ok"]);
    std::filesystem::remove_all(dir);
}
