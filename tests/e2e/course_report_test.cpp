/*
 * Steps a headless, autopiloted game and compares two answers of the `course` command, one just
 * after the start and one 400 frames later. At first structures must be pending and whatever is
 * live must lie near the start. Later, pending must have shrunk and something must be live and
 * shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>

#include "app/Automation.h"
#include "app/GameApp.h"

using nlohmann::json;

namespace {

// `course` answers the layout as it stands: what is still pending, what is live and shown, and
// how many wall parts stand.
TEST(CourseReport, AnswersPendingAndLiveStructuresByKindAndTheWallParts) {
    auto dir =
        std::filesystem::temp_directory_path() / ("vantora-course-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    Vantora::App::Options o;
    o.headless = true;
    o.automation = true;
    o.autoplay = true;
    o.dataDir = dir.string();
    o.seed = 4;
    o.seedGiven = true;
    {
        // The block destroys the automation and the app before the data folder is removed.
        Vantora::App::GameApp app(o);
        ASSERT_TRUE(app.Start());
        Vantora::App::Automation a(app);
        auto ask = [&](const json& cmd) { return json::parse(a.Handle(cmd.dump())); };

        ask({{"cmd", "step"}, {"frames", 2}});
        json before = ask({{"cmd", "course"}});
        ASSERT_TRUE(before["ok"]);
        // The list may be empty this early, in which case the loop checks nothing; live structures
        // are demanded only of the second answer.
        for (const json& l : before["live"])
            EXPECT_LE(l["position"][2].get<float>(), 1000.0f)
                << "only what lies within reach of the start is live";
        ASSERT_FALSE(before["pending"].empty());
        // These kinds fit the first level, where a fresh data folder begins. Later levels bring
        // others, such as the Turrets and Pipes that the screenshot tests look for.
        const std::set<std::string> kinds = {"Birds", "Rock",   "Ring",    "Magnet",
                                             "Arrow", "Shield", "Trees_1", "Trees_2"};
        bool rings = false;
        for (const json& p : before["pending"]) {
            EXPECT_TRUE(kinds.count(p["type"].get<std::string>())) << p;
            EXPECT_EQ(p["position"].size(), 3u);
            rings = rings || p["type"] == "Ring";
        }
        EXPECT_TRUE(rings);
        EXPECT_GT(before["wallParts"].get<int>(), 100);

        ask({{"cmd", "step"}, {"frames", 400}});
        json during = ask({{"cmd", "course"}});
        ASSERT_FALSE(during["live"].empty());
        EXPECT_LT(during["pending"].size(), before["pending"].size());
        int shown = 0;
        for (const json& l : during["live"]) {
            EXPECT_TRUE(kinds.count(l["type"].get<std::string>())) << l;
            // A structure can be live without being shown, so the two are counted apart.
            shown += l["shown"].get<bool>() ? 1 : 0;
        }
        EXPECT_GT(shown, 0);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
