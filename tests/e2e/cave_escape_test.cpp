#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "app/Automation.h"
#include "app/GameApp.h"

using nlohmann::json;

namespace {

// Fault fixed: the walls began some 250 units in, so a hard turn at the start left the cave and
// the level was won flying beside it. Now the walls stand from the start and the turn ends at one.
TEST(CaveEscape, ATurnOutOfTheCaveAtTheStartEndsAtTheWall) {
    auto dir =
        std::filesystem::temp_directory_path() / ("vantora-escape-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    Vantora::App::Options o;
    o.headless = true;
    o.automation = true;
    o.dataDir = dir.string();
    o.seed = 3;
    o.seedGiven = true;
    {
        Vantora::App::GameApp app(o);
        ASSERT_TRUE(app.Start());
        Vantora::App::Automation a(app);
        auto ask = [&](const json& cmd) { return json::parse(a.Handle(cmd.dump())); };

        ask({{"cmd", "step"}, {"frames", 30}});
        ASSERT_TRUE(ask({{"cmd", "action"}, {"type", "StartGame"}})["ok"]);
        for (int i = 0; i < 100 && ask({{"cmd", "state"}})["state"] != "Gameplay"; ++i)
            ask({{"cmd", "step"}, {"frames", 5}});
        ASSERT_EQ(ask({{"cmd", "state"}})["state"], "Gameplay");

        ask({{"cmd", "drag"}, {"dx", 6}, {"dy", 0}, {"frames", 30}});
        json state;
        float widest = 0;
        for (int i = 0; i < 300; ++i) {
            ask({{"cmd", "step"}, {"frames", 10}});
            state = ask({{"cmd", "state"}});
            if (state["state"] != "Gameplay") break;
            widest = std::max(widest, std::fabs(state["player"]["position"][0].get<float>()));
        }
        EXPECT_EQ(state["state"], "Lose") << "flew to z " << state["player"]["position"][2];
        EXPECT_LT(widest, 70.0f) << "the walls stand about 50 to each side of the path";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
