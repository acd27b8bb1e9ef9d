/*
 * Plays the game's screens without a display by sending named automation commands, and checks
 * after each press which page is up, what a label or button holds and whether time runs. Each test
 * acts, lets a few frames pass with Step, then reads the result back as JSON through State, Find
 * or Text; a result read before the frames have run would still show the old screen. Tests begin
 * by asserting `started`, so a session that failed to open ends the test before any command is
 * sent. A few tests go round the commands and touch the running app or its GameManager directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "app/KeyboardShortcuts.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/flow/GameManager.h"
#include "tests/e2e/AutomationSession.h"

using nlohmann::json;

namespace {

// A fresh install driven through the automation commands, in-process and headless.
class UiFlow : public ::testing::Test, protected VantoraTest::AutomationSession {
protected:
    // GoogleTest builds a new fixture object for each test, so each one opens its own session and
    // no level, score or page carries over. Fatal assertions cannot be used in a constructor, so
    // the outcome is left in `started` for the test body to check.
    UiFlow() { Open(VantoraTest::AutomatedHeadless(2), "ui"); }
};

TEST_F(UiFlow, AFreshInstallOpensOnTheMenuHeldByTheHintUntilItIsTouched) {
    ASSERT_TRUE(started);
    Step(2);
    json s = State();
    EXPECT_EQ(s["page"], "MainMenu");
    EXPECT_EQ(s["state"], "Tutorial");
    EXPECT_EQ(Text("LevelText"), "LEVEL 1");
    EXPECT_FALSE(Find("StartButton")["active"]) << "the hint stands in for the start button";
    // A refused click comes back as a reply with `ok` false and an error text. The whole reply is
    // kept so that a mismatch can print it.
    json start = Click("StartButton");
    EXPECT_FALSE(start["ok"]);
    EXPECT_NE(start["error"].get<std::string>().find("not active"), std::string::npos) << start;

    // Five seconds at 60 frames a second: the hint must wait for a touch and not time out.
    Step(300);
    EXPECT_EQ(State()["state"], "Tutorial") << "the hint holds the first level";
    EXPECT_TRUE(Click("TutorialHint")["ok"]);
    Step(1);
    EXPECT_EQ(State()["state"], "WaitingInput");
    EXPECT_FALSE(Find("TutorialHint")["active"]);
    EXPECT_TRUE(Find("StartButton")["interactable"]);
}

TEST_F(UiFlow, StartGoesToTheHudAndThePauseStopsTheWorldUntilExitToMenu) {
    ASSERT_TRUE(started);
    IntoFlight();
    EXPECT_EQ(State()["page"], "Gameplay");
    EXPECT_TRUE(Find("PauseButton")["interactable"]);
    EXPECT_TRUE(Find("ProgressBar")["found"]);
    // Half a second of flight, because the fill has to be strictly above zero and not merely
    // present.
    Step(30);
    EXPECT_GT(Find("ProgressBar")["fill"].get<double>(), 0) << "the bar follows the flight";

    ASSERT_TRUE(Click("PauseButton")["ok"]);
    Step(1);
    json paused = State();
    EXPECT_EQ(paused["page"], "Pause");
    EXPECT_TRUE(paused["paused"]);
    EXPECT_EQ(paused["timeScale"], 0);
    // A full second passes and the position is compared exactly, so even a tiny drift during the
    // pause fails.
    Step(60);
    EXPECT_EQ(State()["player"]["position"], paused["player"]["position"]) << "the world stands still";

    ASSERT_TRUE(Click("ExitToMenuButton")["ok"]);
    Step(1);
    json menu = State();
    EXPECT_EQ(menu["state"], "WaitingInput");
    EXPECT_EQ(menu["page"], "MainMenu");
    EXPECT_FALSE(menu["paused"]);
    EXPECT_EQ(menu["timeScale"], 1);
}

TEST_F(UiFlow, OverTheFlightOnlyThePauseButtonTakesPresses) {
    ASSERT_TRUE(started);
    IntoFlight();
    // A press that begins on a raycast target is the UI's, so the rest of the screen must be clear
    // for steering.
    const Engine::Vector2 screen = app->screenSize();
    int hits = 0;
    // Samples the centres of a ten by ten grid: 0.05, 0.15 and so on up to 0.95 of the width and
    // of the height, a hundred points in all.
    for (float fx = 0.05f; fx < 1; fx += 0.1f)
        for (float fy = 0.05f; fy < 1; fy += 0.1f) {
            Engine::Vector2 p{fx * screen.x, fy * screen.y};
            Engine::Graphic* hit = Engine::EventSystem::RaycastAll(p);
            if (!hit) continue;
            ++hits;
            EXPECT_EQ(hit->gameObject()->name(), "PauseButton") << p.x << "," << p.y;
        }
    // At most two of the hundred samples may land on the button, which caps the area it takes from
    // steering at roughly two grid cells.
    EXPECT_LE(hits, 2);
    // Element 0 is x, the axis that the drag below moves along with its `dx`; `dy` stays 0.
    const float steerBefore = State()["player"]["position"][0].get<float>();
    Ask({{"cmd", "drag"}, {"dx", 6}, {"dy", 0}, {"frames", 30}});
    EXPECT_NE(State()["player"]["position"][0].get<float>(), steerBefore) << "the drag steered";
}

TEST_F(UiFlow, ResumeGoesBackToTheFlightOnceThePopupHasSlidOut) {
    ASSERT_TRUE(started);
    IntoFlight();
    ASSERT_TRUE(Click("PauseButton")["ok"]);
    Step(1);
    ASSERT_TRUE(Click("ResumeButton")["ok"]);
    // No frame runs between the click and this check: the page changes at once, while the pause
    // itself is given 60 frames to lift.
    EXPECT_EQ(State()["page"], "Gameplay");
    Step(60);
    EXPECT_FALSE(State()["paused"]);
}

TEST_F(UiFlow, ALossCountsTheDistanceDownAndAWinNamesTheLevel) {
    ASSERT_TRUE(started);
    IntoFlight();
    // Two seconds: distance coins, and still short of the first obstacles.
    Step(120);
    ASSERT_EQ(State()["state"], "Gameplay");
    const float distance = State()["scores"]["distance"].get<float>();
    ASSERT_GT(distance, 0);
    // The loss is set directly on the manager, so no crash has to be steered and the distance just
    // read is the one being lost.
    Vantora::GameManager::Instance->SetGameState(Vantora::GameState::Lose);
    // The camera holds on the crash before the page covers it.
    const float hold = Engine::FindObjectOfType<Vantora::GameManager>()->_losePageDelay;
    Step(1);
    // With a delay of zero the page may come up in the very frame just run, so the crash view is
    // only demanded when there is a delay.
    if (hold > 0) {
        EXPECT_EQ(State()["page"], "Gameplay") << "the crash is seen first";
    }
    // Turns seconds into frames, rounded up with one to spare, on top of the frame already run. A
    // hold of 0.51 seconds is 30.6 frames, so 31 + 1 = 32 are stepped.
    Step(static_cast<int>(std::ceil(hold * 60)) + 1);
    EXPECT_EQ(State()["page"], "Lose");
    // The label shows whole numbers, so the distance is rounded the same way: 41.6 must read as
    // 42. The check has to come before the countdown has had time to move.
    EXPECT_EQ(std::stof(Text("DistanceScoreText")), std::round(distance)) << "it starts at what was lost";
    Step(120);
    EXPECT_EQ(Text("DistanceScoreText"), "0");

    ASSERT_TRUE(Click("RestartButton")["ok"]);
    Step(2);
    EXPECT_EQ(State()["page"], "MainMenu");
    ASSERT_TRUE(Click("StartButton")["ok"]);
    WaitForState("Gameplay", 60, 10);
    Vantora::GameManager::Instance->SetGameState(Vantora::GameState::Win);
    // The page follows once the finish burst has had its moment.
    for (int i = 0; i < 300 && State()["page"] != "Win"; ++i) Step(1);
    EXPECT_EQ(State()["page"], "Win");
    EXPECT_EQ(Text("LevelCompletedText"), "LEVEL 1 COMPLETED!");
    ASSERT_TRUE(Click("NextLevelButton")["ok"]);
    Step(2);
    EXPECT_EQ(Text("LevelText"), "LEVEL 2");
}

TEST_F(UiFlow, SettingsFromTheMenuPauseTimeAndEachToggleSavesItsKey) {
    ASSERT_TRUE(started);
    ToTheMenu();
    // The vibration row is offered only with a pad that rumbles.
    ASSERT_TRUE(Ask({{"cmd", "gamepad"}, {"attach", true}})["ok"]);
    // Settings must be opened after the pad is attached, since the loop below also clicks the
    // vibration toggle.
    ASSERT_TRUE(Click("SettingsButton")["ok"]);
    Step(30);
    json s = State();
    EXPECT_EQ(s["page"], "Settings");
    EXPECT_TRUE(s["paused"]);

    struct Case {
        const char* toggle;
        const char* key;
    };
    const Case cases[] = {{"SoundToggle", "Sound_d_int"},
                          {"NightModeToggle", "NightMode_d_int"},
                          {"InvertedControlsToggle", "InvertedControls_d_int"},
                          {"VibrationToggle", "Vibration_d_int"}};
    // Compares the saved values just before and just after each click, so a toggle that wrote
    // another toggle's key would be caught.
    for (const Case& c : cases) {
        json before = Ask({{"cmd", "prefs"}})["values"];
        ASSERT_TRUE(Click(c.toggle)["ok"]) << c.toggle;
        json after = Ask({{"cmd", "prefs"}})["values"];
        ASSERT_TRUE(after.contains(c.key)) << c.toggle;
        // On a fresh install a key may not exist until its first save. Then its appearance is the
        // proof, as there is no older value to differ from.
        if (before.contains(c.key)) {
            EXPECT_NE(after[c.key], before[c.key]) << c.toggle;
        }
        Step(20);
    }

    ASSERT_TRUE(Click("CloseSettingsButton")["ok"]);
    Step(2);
    EXPECT_EQ(State()["page"], "MainMenu");
    EXPECT_FALSE(State()["paused"]);
}

TEST_F(UiFlow, KeysPressThePrimaryButtonAndGoBack) {
    ASSERT_TRUE(started);
    // Sends one key and runs two frames, so the effect of the press can be read as soon as this
    // returns.
    auto press = [&](Engine::Key key) {
        app->pointer().PressKey(key);
        Step(2);
    };
    Step(2);
    press(Engine::Key::Space);
    EXPECT_EQ(State()["state"], "WaitingInput") << "Space touched the hint";
    ASSERT_TRUE(Click("SettingsButton")["ok"]);
    Step(2);
    press(Engine::Key::Escape);
    EXPECT_EQ(State()["page"], "MainMenu") << "Escape closed the settings";
    press(Engine::Key::Enter);
    EXPECT_EQ(State()["page"], "Gameplay") << "Enter pressed start";
    // The Gameplay page is already up here, but the state of that name can follow later. Waiting
    // for it makes sure the next Escape lands in flight, where it pauses.
    WaitForState("Gameplay", 60, 10);
    press(Engine::Key::Escape);
    EXPECT_EQ(State()["page"], "Pause");
    press(Engine::Key::Escape);
    EXPECT_EQ(State()["page"], "Gameplay") << "Escape resumed";
    ASSERT_TRUE(Click("PauseButton")["ok"]);
    Step(2);
    ASSERT_TRUE(Click("ExitToMenuButton")["ok"]);
    Step(2);
    EXPECT_FALSE(app->quitRequested());
    press(Engine::Key::Escape);
    EXPECT_FALSE(app->quitRequested()) << "Escape on the menu asks first";
    // Gives the question half a second on screen before Enter answers it.
    Step(30);
    press(Engine::Key::Enter);
    EXPECT_TRUE(app->quitRequested()) << "Enter says yes";
}

TEST_F(UiFlow, LosingTheFocusPausesOnlyInFlight) {
    ASSERT_TRUE(started);
    auto* keys = Engine::FindObjectOfType<Vantora::App::KeyboardShortcuts>();
    ASSERT_NE(keys, nullptr);
    ToTheMenu();
    // Calls the handler directly, without a window event. On the menu it must leave the page as it
    // is; the same call in flight has to bring up the pause.
    keys->FocusLost();
    EXPECT_EQ(State()["page"], "MainMenu");
    ASSERT_TRUE(Click("StartButton")["ok"]);
    WaitForState("Gameplay", 60, 10);
    keys->FocusLost();
    Step(1);
    EXPECT_EQ(State()["page"], "Pause");
    EXPECT_TRUE(State()["paused"]);
}

TEST_F(UiFlow, ClickAndFindAnswerForMissingAndLockedObjects) {
    ASSERT_TRUE(started);
    Step(2);
    EXPECT_FALSE(Find("NoSuchButton")["found"]);
    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {{"NoSuchButton", "no object named"},
                          {"ResumeButton", "not active"},  // on the hidden pause page
                          {"NextLevelButton", "not active"}};
    // Errors are matched by a part of their text, so the rest of the wording may change. An
    // unknown name and a known but hidden object must stay distinguishable.
    for (const Case& c : cases) {
        json r = Click(c.name);
        EXPECT_FALSE(r["ok"]) << c.name;
        EXPECT_NE(r["error"].get<std::string>().find(c.error), std::string::npos) << r;
    }
    json text = Find("ScoreText");
    EXPECT_EQ(text["text"], "0");
    EXPECT_TRUE(text["active"]);
    EXPECT_EQ(text["position"].size(), 2u);
}

}  // namespace
