// The desktop controls as a player sees them at 540x960: Settings with its rows (a pad attached, so
// vibration is offered), the "Quit?" dialog, and a menu button with the keyboard's focus frame.
// Saved to build/screenshots/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/AutomationSession.h"
#include "tests/e2e/Picture.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class ControlsScreenshots : public ::testing::Test, protected VantoraTest::AutomationSession {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display: `make test` runs the tests on a virtual one";
        fs::create_directories(std::string(VANTORA_BUILD_DIR) + "/screenshots");
        if (!Open(VantoraTest::AutomatedWindow(540, 960, 4), "ctlshots"))
            GTEST_SKIP() << "no window could be opened";
        Step(60);
        ASSERT_TRUE(Click("TutorialHint")["ok"]);
        Step(10);
    }
    // Saves the frame and checks that every named control is shown on it.
    VantoraTest::Picture Shoot(const std::string& name, std::initializer_list<const char*> shown) {
        std::string path = std::string(VANTORA_BUILD_DIR) + "/screenshots/controls_" + name + "_540x960.png";
        VantoraTest::Picture picture;
        json r = Ask({{"cmd", "screenshot"}, {"path", path}});
        EXPECT_TRUE(r["ok"]) << r;
        EXPECT_TRUE(picture.Load(path)) << path;
        for (const char* control : shown) {
            json f = Find(control);
            EXPECT_TRUE(f["active"]) << name << ": " << control;
        }
        return picture;
    }
};

}  // namespace

TEST_F(ControlsScreenshots, SettingsWithItsNewRows) {
    ASSERT_TRUE(Ask({{"cmd", "gamepad"}, {"attach", true}})["ok"]);
    ASSERT_TRUE(Click("SettingsButton")["ok"]);
    Step(40);
    VantoraTest::Picture shot = Shoot("settings", {"MusicVolumeSlider", "EffectsVolumeSlider", "SteeringRow",
                                                   "VibrationToggle", "FullscreenToggle"});
    EXPECT_GT(shot.Colours(0.1, 0.9, 0.25, 0.8), 20u) << "rows, labels and switches, not a flat panel";
}

TEST_F(ControlsScreenshots, TheQuitDialog) {
    Tap("Escape");
    Step(40);
    VantoraTest::Picture shot = Shoot("quit", {"ConfirmQuitButton", "DeclineQuitButton"});
    EXPECT_GT(shot.Colours(0.15, 0.85, 0.35, 0.65), 8u);
}

TEST_F(ControlsScreenshots, AFocusedMenuButton) {
    for (int i = 0; i < 10 && State()["focused"] != "SettingsButton"; ++i) Tap("Down");
    ASSERT_EQ(State()["focused"], "SettingsButton");
    Step(2);
    VantoraTest::Picture shot = Shoot("focus", {"FocusFrame", "SettingsButton"});
    // The frame's dark line stands round the light button.
    json button = Find("SettingsButton");
    double cx = button["position"][0].get<double>() / shot.width;
    int frame = 0;
    for (double fy = 0.75; fy < 0.99; fy += 0.002)
        for (double dx = -0.15; dx <= 0.15; dx += 0.004) {
            auto p = shot.At(std::clamp(cx + dx, 0.0, 0.999), fy);
            if (p[0] < 90 && p[1] < 50 && p[2] < 70) ++frame;
        }
    EXPECT_GT(frame, 20) << "the focus frame is drawn";
}
