// Keyboard, game controller and desktop settings, driven through the automation commands in-process
// and headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/MenuFocus.h"
#include "game/ui/Toast.h"
#include "tests/e2e/AutomationSession.h"

using nlohmann::json;
using Vantora::App::Options;

namespace {

// Reads the data from the source tree, so expected values follow the tuning files. A missing file
// makes json::parse throw, which fails the test.
json DataFile(const std::string& name) {
    std::ifstream in(std::string(VANTORA_SOURCE_DATA_DIR) + "/" + name);
    return json::parse(in);
}

// Turns an angle from 0 to 360 into -180 to 180, so that a slight left turn compares as a small
// negative number: 350 becomes -10, while 180 stays 180.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// One run of the game on its own saved data; a second run on the same folder is a restart.
class Session : public VantoraTest::AutomationSession {
public:
    // The result of Open is not looked at here, so each test asserts `started` before it sends a
    // command.
    explicit Session(const std::string& dir) {
        Options o = VantoraTest::AutomatedHeadless(3);
        o.dataDir = dir;
        Open(o, "controls");
    }
    // Callers give just the pad's own fields; the command name is filled in on a copy.
    json Pad(const json& cmd) {
        json full = cmd;
        full["cmd"] = "gamepad";
        return Ask(full);
    }
    // Looked up anew on each call, so no pointer is kept from one scene to the next. Heading uses
    // the result unchecked and needs a flyer in the scene.
    Vantora::PlayerMovement* Player() { return Engine::FindObjectOfType<Vantora::PlayerMovement>(); }
    // Container pitch and yaw, in signed degrees.
    Engine::Vector3 Heading() {
        Engine::Vector3 e = Player()->PlayerContainer()->localEulerAngles();
        return {Signed(e.x), Signed(e.y), 0};
    }
    // The state holds something other than a string when nothing has the focus; that comes back as
    // an empty name.
    std::string Focused() {
        json f = State()["focused"];
        return f.is_string() ? f.get<std::string>() : std::string();
    }
    // Past the first level's hint, if it still holds the menu.
    void ToTheMenu() { AutomationSession::ToTheMenu(false); }
    void IntoFlight() { AutomationSession::IntoFlight(false); }
};

// Gives each test a folder of its own under a random name, so saved settings cannot pass from one
// test to another. Sessions are locals of the test body and are therefore gone before the
// destructor removes the folder.
class Controls : public ::testing::Test {
protected:
    Controls() {
        dir = (std::filesystem::temp_directory_path() /
               ("vantora-controls-" + std::to_string(std::random_device{}())))
                  .string();
        std::filesystem::create_directories(dir);
    }
    ~Controls() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

enum class Device { Drag, Key, Stick };

// Holds the device pushed right (or left) for `frames` frames, then lets go.
void SteerSideways(Session& s, Device device, int direction, int frames) {
    switch (device) {
        case Device::Drag:
            // A drag carries its own length in frames. A key or a stick stays as it was set, so
            // the other two cases step the frames themselves, then release and step once more for
            // the release to be read.
            s.Ask({{"cmd", "drag"}, {"dx", 4 * direction}, {"dy", 0}, {"frames", frames}});
            break;
        case Device::Key:
            s.Key(direction > 0 ? "Right" : "Left", true);
            s.Step(frames);
            s.Key(direction > 0 ? "Right" : "Left", false);
            s.Step(1);
            break;
        case Device::Stick:
            s.Pad({{"axis", "leftx"}, {"value", 0.8 * direction}});
            s.Step(frames);
            s.Pad({{"axis", "leftx"}, {"value", 0}});
            s.Step(1);
            break;
    }
}

}  // namespace

TEST_F(Controls, EveryDeviceTurnsTheFlyerTheSameWayAndTheInvertedSettingFlipsThemAll) {
    struct Case {
        Device device;
        const char* name;
        bool inverted;
    };
    // Each device appears with both settings, so a flip applied to one device alone, or applied
    // twice, shows up as a wrong sign.
    const Case cases[] = {{Device::Drag, "drag", false},    {Device::Key, "Right key", false},
                          {Device::Stick, "stick", false},  {Device::Drag, "drag", true},
                          {Device::Key, "Right key", true}, {Device::Stick, "stick", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.inverted ? ", inverted" : ""));
        // A folder per case, such as "drag" and "drag-inv", keeps one case's saved setting out of
        // the next.
        Session s(dir + "/" + c.name + (c.inverted ? "-inv" : ""));
        ASSERT_TRUE(s.started);
        ASSERT_TRUE(s.Ask(
            {{"cmd", "set_prefs"}, {"values", {{"InvertedControls_d_int", c.inverted ? 1 : 0}}}})["ok"]);
        // The pad must be attached before the stick is moved, since an axis command without a pad
        // is refused.
        if (c.device == Device::Stick) {
            ASSERT_TRUE(s.Pad({{"attach", true}})["ok"]);
        }
        s.IntoFlight();
        // The turn is measured as a difference, so a heading that is not exactly zero at the start
        // of the flight does not count as steering.
        float before = s.Heading().y;
        SteerSideways(s, c.device, +1, 20);
        float turned = s.Heading().y - before;
        if (c.inverted)
            EXPECT_LT(turned, -2.0f) << "inverted: a push right turns left";
        else
            EXPECT_GT(turned, 2.0f) << "a push right turns right";
        EXPECT_LT(std::fabs(s.Heading().x), 1.0f) << "sideways only";
    }
}

TEST_F(Controls, SelfLevellingBringsAReleasedHeadingBackWithinItsTimeAndDragModeKeepsIt) {
    for (bool levelling : {false, true}) {
        SCOPED_TRACE(levelling ? "Self-levelling" : "Drag");
        for (Device device : {Device::Drag, Device::Key}) {
            // The mode and the device number name the folder, as in "level0" for a drag with
            // self-levelling, so all four runs start on fresh data.
            Session s(dir + (levelling ? "/level" : "/drag") + std::to_string(static_cast<int>(device)));
            ASSERT_TRUE(s.started);
            ASSERT_TRUE(s.Ask({{"cmd", "set_prefs"}, {"values", {{"Steering", levelling ? 1 : 0}}}})["ok"]);
            EXPECT_EQ(s.State()["steering"], levelling ? "SelfLevelling" : "Drag");
            s.IntoFlight();
            SteerSideways(s, device, +1, 30);
            float released = s.Heading().y;
            // Without a clear turn first, the levelling check would prove nothing: a release at 4
            // degrees is already within the 5 allowed below.
            ASSERT_GT(released, 10.0f);
            // The time comes from the live component, so the test follows a change of tuning. At
            // 60 frames a second it is rounded up to whole frames: 1.01 s would give 60.6 and so
            // 61 steps.
            const float seconds = s.Player()->_selfLevellingDuration;
            s.Step(static_cast<int>(std::ceil(seconds * 60.0f)));
            if (levelling) {
                EXPECT_LT(std::fabs(s.Heading().y), 5.0f)
                    << "back along the course within " << seconds << " s";
                EXPECT_LT(std::fabs(s.Heading().x), 5.0f);
            } else {
                // Both modes wait equally long, so a drag heading that drifted back slowly would
                // be caught here as well.
                EXPECT_NEAR(s.Heading().y, released, 0.5f) << "a released drag keeps its heading";
            }
        }
    }
}

TEST_F(Controls, APadComesAndGoesInTheMenusAndLosingItInFlightPauses) {
    Session s(dir);
    ASSERT_TRUE(s.started);
    s.ToTheMenu();
    EXPECT_FALSE(s.State()["gamepad"]["connected"]);
    ASSERT_TRUE(s.Pad({{"attach", true}})["ok"]);
    s.Step(2);
    EXPECT_TRUE(s.State()["gamepad"]["connected"]);
    ASSERT_TRUE(s.Pad({{"attach", false}})["ok"]);
    s.Step(2);
    EXPECT_FALSE(s.State()["gamepad"]["connected"]);
    EXPECT_EQ(s.State()["page"], "MainMenu") << "the menu goes on without it";

    // The second pad arrives while the menu is open and is then used in flight, which shows that
    // attaching is not tied to the start of a level.
    ASSERT_TRUE(s.Pad({{"attach", true}})["ok"]);
    s.IntoFlight();
    SteerSideways(s, Device::Stick, -1, 15);
    EXPECT_LT(s.Heading().y, -2.0f) << "the pad plugged in at the menu steers";
    ASSERT_TRUE(s.Pad({{"attach", false}})["ok"]);
    s.Step(3);
    json state = s.State();
    EXPECT_EQ(state["page"], "Pause");
    EXPECT_TRUE(state["paused"]);
    // Button commands need a pad, so one is attached again before Start is pressed.
    ASSERT_TRUE(s.Pad({{"attach", true}})["ok"]);
    s.Step(2);
    // Press and release are set apart by two frames so that the game sees the button down before
    // it goes up; the 60 frames after them leave time for the flight to resume.
    ASSERT_TRUE(s.Pad({{"button", "start"}, {"down", true}})["ok"]);
    s.Step(2);
    ASSERT_TRUE(s.Pad({{"button", "start"}, {"down", false}})["ok"]);
    s.Step(60);
    EXPECT_EQ(s.State()["page"], "Gameplay") << "Start resumes";
}

TEST_F(Controls, ACrashRumblesOnlyWithVibrationOnAndAPadAndTheVibrationRowFollowsThePad) {
    const json heavy = DataFile("controls.json")["rumble"]["ImpactHeavy"];
    for (bool vibration : {true, false})
        for (bool pad : {true, false}) {
            SCOPED_TRACE(std::string(vibration ? "vibration on" : "vibration off") +
                         (pad ? ", pad" : ", no pad"));
            // The two flags name the folder: "10" is vibration on without a pad.
            Session s(dir + "/" + std::to_string(vibration) + std::to_string(pad));
            ASSERT_TRUE(s.started);
            ASSERT_TRUE(
                s.Ask({{"cmd", "set_prefs"}, {"values", {{"Vibration_d_int", vibration ? 1 : 0}}}})["ok"]);
            if (pad) {
                ASSERT_TRUE(s.Pad({{"attach", true}})["ok"]);
            }
            s.ToTheMenu();
            ASSERT_TRUE(s.Click("SettingsButton")["ok"]);
            s.Step(30);
            EXPECT_EQ(s.Find("VibrationRow")["active"], pad);
            ASSERT_TRUE(s.Click("CloseSettingsButton")["ok"]);
            s.Step(30);
            ASSERT_TRUE(s.Click("StartButton")["ok"]);
            // Waits at most 60 rounds of 10 frames, 600 in all, and goes on as soon as the flight
            // has begun.
            for (int i = 0; i < 60 && s.State()["state"] != "Gameplay"; ++i) s.Step(10);
            // The answer is dropped on purpose: this reading clears away events from the menus and
            // the start, so the next one counts what the crash brings.
            s.Ask({{"cmd", "events"}});
            // The loss is set directly instead of flown into, so the rumble is due in the very
            // next step.
            Vantora::GameManager::Instance->SetGameState(Vantora::GameState::Lose);
            s.Step(1);
            std::vector<json> rumbles;
            // Kept in a named value because the loop needs it alive: looping straight over a part
            // of the temporary answer would leave it reading freed memory.
            const json events = s.Ask({{"cmd", "events"}})["events"];
            for (const json& e : events)
                if (e["service"] == "gamepad") rumbles.push_back(e);
            // One rumble when both vibration and pad are there, none in the other three
            // combinations. Asserted, since the checks below read the first entry.
            ASSERT_EQ(rumbles.size(), vibration && pad ? 1u : 0u);
            if (!rumbles.empty()) {
                EXPECT_EQ(rumbles[0]["name"], "rumble");
                EXPECT_NEAR(rumbles[0]["params"]["strength"].get<double>(), heavy["_strength"].get<double>(),
                            1e-4);
                EXPECT_NEAR(rumbles[0]["params"]["seconds"].get<double>(), heavy["_seconds"].get<double>(),
                            1e-4);
            }
            EXPECT_EQ(s.Ask({{"cmd", "prefs"}})["values"]["Vibration_d_int"], vibration ? 1 : 0)
                << "the saved setting keeps its value with or without the row";
        }
}

TEST_F(Controls, VolumesSetOnTheirSlidersReachTheMixerAndOutliveARestart) {
    {
        Session s(dir);
        ASSERT_TRUE(s.started);
        s.ToTheMenu();
        ASSERT_TRUE(s.Click("SettingsButton")["ok"]);
        s.Step(30);
        for (int i = 0; i < 12 && s.Focused() != "MusicVolumeSlider"; ++i) s.Tap("Down");
        ASSERT_EQ(s.Focused(), "MusicVolumeSlider");
        // Each tap takes a tenth off a volume that starts full: three leave 0.7 for the music, and
        // six leave 0.4 for the effects.
        for (int i = 0; i < 3; ++i) s.Tap("Left");
        s.Tap("Down");
        ASSERT_EQ(s.Focused(), "EffectsVolumeSlider");
        for (int i = 0; i < 6; ++i) s.Tap("Left");
        s.Tap("Enter");
        json volumes = s.State()["volumes"];
        EXPECT_NEAR(volumes["music"].get<double>(), 0.7, 1e-4);
        EXPECT_NEAR(volumes["effects"].get<double>(), 0.4, 1e-4) << "Enter on a slider leaves it";
        // The saved setting and the mixer are checked apart, since a slider could change one
        // without the other.
        EXPECT_NEAR(Engine::AudioSource::GroupVolume(Engine::AudioGroup::Music), 0.7f, 1e-4);
        EXPECT_NEAR(Engine::AudioSource::GroupVolume(Engine::AudioGroup::Effects), 0.4f, 1e-4);
        EXPECT_TRUE(s.State()["paused"]) << "the arrows on the settings page move no flyer";
    }
    // Group volumes belong to the class, not to a session, and would still hold 0.7 and 0.4 here.
    // Setting them to 1 makes sure that the values found after the restart were loaded and
    // applied.
    Engine::AudioSource::SetGroupVolume(Engine::AudioGroup::Music, 1);
    Engine::AudioSource::SetGroupVolume(Engine::AudioGroup::Effects, 1);
    Session again(dir);
    ASSERT_TRUE(again.started);
    json volumes = again.State()["volumes"];
    EXPECT_NEAR(volumes["music"].get<double>(), 0.7, 1e-4);
    EXPECT_NEAR(volumes["effects"].get<double>(), 0.4, 1e-4);
    EXPECT_NEAR(Engine::AudioSource::GroupVolume(Engine::AudioGroup::Music), 0.7f, 1e-4)
        << "applied at start";
}

TEST_F(Controls, QuitAndEscapeOnTheMenuAskFirst) {
    Session s(dir);
    ASSERT_TRUE(s.started);
    s.ToTheMenu();
    s.Tap("Escape");
    s.Step(30);
    EXPECT_FALSE(s.app->quitRequested()) << "Escape asks";
    EXPECT_TRUE(s.Find("ConfirmQuitButton")["interactable"]);
    // Escape opens the dialog and also declines it, so the same key twice must end where it began,
    // with no quit requested.
    s.Tap("Escape");
    s.Step(30);
    EXPECT_FALSE(s.Find("ConfirmQuitButton")["active"]) << "a second Escape says no";
    EXPECT_FALSE(s.app->quitRequested());

    ASSERT_TRUE(s.Click("QuitButton")["ok"]);
    s.Step(30);
    EXPECT_FALSE(s.app->quitRequested()) << "QUIT asks";
    ASSERT_TRUE(s.Click("ConfirmQuitButton")["ok"]);
    EXPECT_TRUE(s.app->quitRequested());
}

TEST_F(Controls, TabWalksEveryPageInReadingOrderAndNeverRestsOnAHiddenButton) {
    Session s(dir);
    ASSERT_TRUE(s.started);
    s.Step(5);
    // Tabs through a page until the first name comes round again and returns the names in the
    // order visited. On a full round the focus is back on the first button at the end.
    auto walk = [&](const std::string& page) -> std::vector<std::string> {
        SCOPED_TRACE(page);
        std::vector<std::string> visited;
        for (int i = 0; i < 30; ++i) {
            s.Tap("Tab");
            std::string name = s.Focused();
            EXPECT_FALSE(name.empty());
            if (name.empty()) break;
            // Only a return to the first button ends the round. If the focus circled among later
            // ones, as in A B C B C, the walk would run to 30 and the comparison with the set
            // would fail.
            if (!visited.empty() && name == visited.front()) break;
            visited.push_back(name);
        }
        std::set<std::string> unique(visited.begin(), visited.end());
        EXPECT_EQ(unique.size(), visited.size()) << "each button once a round";
        // Higher on the screen means a larger y, so reading order is a falling y. The first button
        // passes against the huge start value, and 8 units of slack let buttons of one row differ
        // slightly in height.
        float lastY = 1e9f;
        for (const std::string& name : visited) {
            json f = s.Find(name);
            EXPECT_TRUE(f["active"]) << name;
            EXPECT_TRUE(f["interactable"]) << name;
            float y = f["position"][1].get<float>();
            EXPECT_LE(y, lastY + 8) << name << " comes after a button below it";
            lastY = y;
        }
        // The walk stopped on the first button, so one step back has to wrap round to the last.
        s.Tap("ShiftTab");
        EXPECT_EQ(s.Focused(), visited.back()) << "Shift+Tab walks back, wrapping";
        return visited;
    };
    EXPECT_EQ(s.Focused(), "") << "nothing is focused until an arrow is pressed";
    std::vector<std::string> menu = walk("MainMenu, held by the hint");
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "StartButton"), 0) << "the start button is hidden";
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "QuitButton"), 1);

    ASSERT_TRUE(s.Click("TutorialHint")["ok"]);
    s.Step(2);
    menu = walk("MainMenu");
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "StartButton"), 1) << "shown once the hint went";
    ASSERT_TRUE(s.Click("SettingsButton")["ok"]);
    s.Step(30);
    std::vector<std::string> settings = walk("Settings");
    EXPECT_EQ(std::count(settings.begin(), settings.end(), "VibrationRow"), 0) << "hidden without a pad";
    // Changing the page clears the focus, so the first Tab lands on the page's first button and
    // the front of the list is that button.
    EXPECT_EQ(settings.front(), "CloseSettingsButton");
    s.Tap("Escape");
    s.Step(30);
    EXPECT_EQ(s.State()["page"], "MainMenu");
    EXPECT_EQ(s.Focused(), "") << "the page changed";
    ASSERT_TRUE(s.Click("ShopButton")["ok"]);
    s.Step(40);
    walk("Shop");
    s.Tap("Escape");
    s.Step(40);

    // Enter presses the focused button.
    s.Tap("Tab");
    // The walks leave the focus at no fixed place, so the button is searched for by name, with a
    // limit that keeps a broken focus from looping for ever.
    for (int i = 0; i < 10 && s.Focused() != "SettingsButton"; ++i) s.Tap("Tab");
    ASSERT_EQ(s.Focused(), "SettingsButton");
    s.Tap("Enter");
    s.Step(30);
    EXPECT_EQ(s.State()["page"], "Settings");
    s.Tap("Escape");
    s.Step(30);

    s.IntoFlight();
    s.Tap("Down");
    EXPECT_EQ(s.Focused(), "") << "in flight the arrows steer";
    ASSERT_TRUE(s.Click("PauseButton")["ok"]);
    s.Step(40);
    walk("Pause");
}

// Up and down go between rows to the button nearest across, as the eye would; left and right
// along a row.
TEST_F(Controls, ArrowsMoveTheFocusAcrossTheMenuAsItIsLaidOut) {
    Session s(dir);
    ASSERT_TRUE(s.started);
    s.Step(5);
    ASSERT_TRUE(s.Click("TutorialHint")["ok"]);
    s.Step(2);
    // Positions are read when asked for, so the checks follow the layout as it stands and hold no
    // coordinates of their own.
    auto y = [&](const std::string& name) { return s.Find(name)["position"][1].get<float>(); };
    auto x = [&](const std::string& name) { return s.Find(name)["position"][0].get<float>(); };
    s.Tap("Up");
    ASSERT_EQ(s.Focused(), "QuitButton") << "from nothing Up takes the last button";
    s.Tap("Left");
    // The neighbour is judged by where it lies and not by name, so the row may be rearranged as
    // long as something stands left of QUIT.
    std::string besideQuit = s.Focused();
    EXPECT_NEAR(y(besideQuit), y("QuitButton"), 8) << "Left stays on the row";
    EXPECT_LT(x(besideQuit), x("QuitButton"));
    s.Tap("Right");
    EXPECT_EQ(s.Focused(), "QuitButton");
    s.Tap("Up");
    EXPECT_EQ(s.Focused(), "StartButton") << "the button above the bottom row";
    s.Tap("Down");
    std::string below = s.Focused();
    EXPECT_LT(y(below), y("StartButton"));
    EXPECT_NE(below, "QuitButton") << "the bottom row's button nearest under PLAY, not the one it came from";
    // Nearness is compared sideways: the button reached must be closer to PLAY's x than QUIT is.
    EXPECT_LT(std::fabs(x(below) - x("StartButton")), std::fabs(x("QuitButton") - x("StartButton")));
    // The focus is on the bottom row now, so another Down has to wrap; the button it reaches must
    // lie above PLAY.
    s.Tap("Down");
    EXPECT_GT(y(s.Focused()), y("StartButton")) << "past the bottom row to the top";
    s.Tap("Up");
    EXPECT_LT(y(s.Focused()), y("StartButton")) << "and back over the top to the bottom row";
}

TEST_F(Controls, MTogglesSoundWithAToast) {
    Session s(dir);
    ASSERT_TRUE(s.started);
    s.ToTheMenu();
    auto* toast = Engine::FindObjectOfType<Vantora::Toast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->Showing());
    s.Tap("M");
    // Compared with the component's own text, so rewording the toast does not break the test.
    EXPECT_EQ(toast->ShownText(), toast->_soundOffText);
    EXPECT_EQ(s.Ask({{"cmd", "prefs"}})["values"]["Sound_d_int"], 0);
    s.Tap("M");
    EXPECT_EQ(toast->ShownText(), toast->_soundOnText);
    // The time shown and the fade are added and rounded up to frames, with 5 to spare: 1.5 s and
    // 0.5 s would make 120 + 5 steps. Counting starts after the second M, whose toast replaced the
    // first.
    s.Step(static_cast<int>(std::ceil((toast->_shownSeconds + toast->_fadeSeconds) * 60.0f)) + 5);
    EXPECT_FALSE(toast->Showing()) << "it fades away";
}

TEST_F(Controls, BadKeyAndPadCommandsAreRefusedAndTheSessionGoesOn) {
    Session s(dir);
    ASSERT_TRUE(s.started);
    // These run before any pad is attached, so an axis, a button or a detach is refused even where
    // its own fields are in order. The key commands fail on an unknown name and on a missing
    // "down".
    const json bad[] = {{{"cmd", "key"}, {"key", "Banana"}, {"down", true}},
                        {{"cmd", "key"}, {"key", "Right"}},
                        {{"cmd", "gamepad"}, {"axis", "leftx"}, {"value", 0.5}},
                        {{"cmd", "gamepad"}, {"button", "a"}, {"down", true}},
                        {{"cmd", "gamepad"}, {"attach", false}},
                        {{"cmd", "gamepad"}},
                        {{"cmd", "gamepad"}, {"axis", "rightz"}, {"value", 0.5}},
                        {{"cmd", "gamepad"}, {"axis", "leftx"}, {"value", 7}}};
    for (const json& cmd : bad) {
        json r = s.Ask(cmd);
        EXPECT_FALSE(r["ok"]) << cmd;
        EXPECT_TRUE(r["error"].is_string()) << cmd;
    }
    // With a pad attached the unknown axis is tried again, so that its name alone must cause the
    // refusal. A good button command and a state query then show that the session still answers.
    ASSERT_TRUE(s.Pad({{"attach", true}})["ok"]);
    EXPECT_FALSE(s.Pad({{"axis", "rightz"}, {"value", 0.5}})["ok"]);
    EXPECT_TRUE(s.Pad({{"button", "a"}, {"down", true}})["ok"]);
    EXPECT_TRUE(s.State()["ok"]);
}
