// Flight frames with the course's structures in view, saved to build/screenshots for a look and
// checked for what must be seen: the kinds asked for, in the picture and unlike the sky behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "tests/e2e/Picture.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// One flight picture to take: the level and seed to fly, and what must be in view before the
// screenshot is made. The name serves as both file name and test name.
struct Shot {
    const char* name;
    int level;
    uint32_t seed;
    // Every one of these kinds must stand in the picture, shown, between `near` and `far` ahead.
    std::vector<std::string> kinds;
    float nearAhead = 90, farAhead = 500;
};

// Lets gtest print a failing parameter by its name; without it, gtest falls back to dumping the
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Shot& shot) {
    return out << shot.name;
}

struct InView {
    std::string type;
    // x and y run from 0 to 1 across the view with y upwards, and z is the distance from the
    // camera.
    Engine::Vector3 viewport;
};

// The live, shown structures of `kinds` in the camera's view and within the distance window.
std::vector<InView> Visible(const json& course, const json& state, const Shot& shot) {
    std::vector<InView> found;
    // The projection uses the camera as it is now, so `course` and `state` must come from the
    // current frame, with no step in between.
    Engine::Camera* camera = Engine::Camera::main();
    // An empty result makes the caller step on and look again.
    if (!camera || !state.contains("player")) return found;
    float playerZ = state["player"]["position"][2].get<float>();
    for (const json& l : course["live"]) {
        std::string type = l["type"].get<std::string>();
        if (!l["shown"].get<bool>()) continue;
        if (std::find(shot.kinds.begin(), shot.kinds.end(), type) == shot.kinds.end()) continue;
        Engine::Vector3 at(l["position"][0].get<float>(), l["position"][1].get<float>(),
                           l["position"][2].get<float>());
        float ahead = at.z - playerZ;
        // The window is measured along z from the player: at z 300, the default 90 to 500 accepts
        // structures from z 390 to 800.
        if (ahead < shot.nearAhead || ahead > shot.farAhead) continue;
        Engine::Vector3 v = camera->WorldToViewportPoint(at);
        // A z of 0 or less lies behind the camera, where x and y say nothing about the picture.
        // The margin of 0.08 keeps the point off the edges, so that most of the square sampled
        // around it later falls inside the picture.
        if (v.z <= 0 || v.x < 0.08f || v.x > 0.92f || v.y < 0.08f || v.y > 0.92f) continue;
        found.push_back({type, v});
    }
    return found;
}

class CourseScreenshots : public ::testing::TestWithParam<Shot> {};

TEST_P(CourseScreenshots, TheKindsAskedForStandInTheFlightFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test provides Xvfb)";
    const Shot& shot = GetParam();
    fs::path shots = fs::path(VANTORA_BINARY).parent_path() / "screenshots";
    fs::create_directories(shots);
    std::string png = (shots / (std::string(shot.name) + ".png")).string();
    fs::path dir =
        fs::temp_directory_path() / ("vantora-course-shot-" + std::to_string(std::random_device{}()));
    Vantora::App::Options options;
    // `headless` is left alone here, since the test needs a window to draw the picture in.
    options.automation = true;
    options.autoplay = true;
    options.dataDir = dir.string();
    options.seed = shot.seed;
    options.seedGiven = true;
    options.level = shot.level;
    std::vector<InView> seen;
    {
        Vantora::App::GameApp app(options);
        if (!app.Start()) GTEST_SKIP() << "no window could be opened";
        Vantora::App::Automation a(app);
        auto ask = [&](const json& cmd) { return json::parse(a.Handle(cmd.dump())); };
        // Look every few frames until every kind asked for is in the picture at once.
        for (int frame = 0; frame < 6000; frame += 3) {
            // Three frames a round up to 6000 gives at most 2000 looks.
            ask({{"cmd", "step"}, {"frames", 3}});
            json state = ask({{"cmd", "state"}});
            // Frames outside flight are passed over but still use up the limit.
            if (state["state"] != "Gameplay") continue;
            seen = Visible(ask({{"cmd", "course"}}), state, shot);
            std::set<std::string> kinds;
            for (const InView& v : seen) kinds.insert(v.type);
            // Both sides count distinct kinds, so two rings and a rock give 2, enough for Ring and
            // Rock. Visible returns only kinds that were asked for, so equal counts mean equal
            // sets.
            if (kinds.size() == std::set<std::string>(shot.kinds.begin(), shot.kinds.end()).size()) break;
            // Drops an incomplete view, so that running out of frames leaves `seen` empty and the
            // assert below fails.
            seen.clear();
        }
        ASSERT_FALSE(seen.empty()) << "the autopilot never had every kind in view at once";
        // An older picture of the same name must go first, or it could be loaded below in place of
        // one from this run.
        fs::remove(png);
        // No step is sent after the successful look, because the viewport points in `seen` are
        // used to find the structures in this picture.
        json saved = ask({{"cmd", "screenshot"}, {"path", png}});
        ASSERT_TRUE(saved["ok"]) << saved;
    }
    fs::remove_all(dir);

    VantoraTest::Picture picture;
    ASSERT_TRUE(picture.Load(png));
    for (const InView& v : seen)
        if (v.type != "Ring")
            std::printf("%s: %s at viewport (%.2f, %.2f), %.0f from the camera\n", shot.name, v.type.c_str(),
                        v.viewport.x, v.viewport.y, v.viewport.z);
    // The square reaches a tenth of the width to each side, 128 pixels in a picture 1280 wide, and
    // is clipped at the edges. A patch of one flat colour would count as 1 and fail.
    for (const InView& v : seen)
        EXPECT_GT(picture.ColoursAround(v.viewport.x, v.viewport.y, picture.width / 10), 3u)
            << v.type << " at viewport (" << v.viewport.x << ", " << v.viewport.y
            << ") is drawn, not fog or one flat colour";
    // The test is for a warm yellow: (220, 170, 60) passes, while a grey fails because red must
    // exceed blue by more than 80. The share is taken over the whole picture, so 0.0005 of 1280 by
    // 720 means at least 461 pixels.
    if (std::find(shot.kinds.begin(), shot.kinds.end(), "Ring") != shot.kinds.end()) {
        EXPECT_GT(
            picture.Share([](int r, int g, int b) { return r > 170 && g > 120 && b < 110 && r > b + 80; }),
            0.0005)
            << "the gold of the rings shows";
    }
}

// Each seed brings its kind into view early in the flight (within about 850 frames), so the
// search stays short; a change to the layout may ask for other seeds.
INSTANTIATE_TEST_SUITE_P(Course, CourseScreenshots,
                         ::testing::Values(Shot{"course_rings_and_rock", 0, 4, {"Ring", "Rock"}},
                                           Shot{"course_rings_and_trees", 0, 5, {"Ring", "Trees_1"}},
                                           Shot{"course_turret", 2, 2, {"Turrets"}, 100, 240},
                                           Shot{"course_pipes", 3, 9, {"Pipes"}, 100, 240},
                                           Shot{"course_laser_net", 4, 1, {"LaserNet"}, 100, 240},
                                           Shot{"course_riflemen", 5, 7, {"Enemy"}, 100, 240}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
