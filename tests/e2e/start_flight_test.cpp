/*
 * Drives the change from menu to flight frame by frame in a headless game and checks the stretch
 * in which the start has been asked for but the state is still WaitingInput. One test lets the
 * camera arrive, the other leaves midway by different routes and then starts again. Game time
 * moves on only through RunFrame, while state, page and flyer position are read from the running
 * game between frames. The temporary directory is declared before the app, so it outlives the app
 * that uses it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "engine/input/Input.h"
#include "engine/platform/EventJournal.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/UIController.h"
#include "tests/e2e/CameraProbe.h"

using nlohmann::json;
using Vantora::GameManager;
using Vantora::GameState;
using Vantora::UIButtonType;
using Vantora::App::GameApp;
using namespace VantoraTest;

namespace {

GameState State() {
    return GameManager::Instance->CurrentGameState();
}

// Adds to the caller's running total instead of counting afresh. The checks rely on Take() handing
// over a record once: the total is 1 after the first start and 2 after the second.
int LevelStarts(GameApp& app, int& seen) {
    for (const Engine::EventRecord& r : app.journal().Take())
        if (r.service == "analytics" && r.name == "level_start") ++seen;
    return seen;
}

}  // namespace

// From the menu shot to flight the camera stays clear of the cave, moves smoothly, keeps the
// flyer in view, and the flyer leaves only once the camera is behind it.
TEST(StartFlight, TheCameraArrivesCleanlyBeforeTheFlyerLeaves) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        for (const Aspect& aspect : kAspects) {
            TempDir dir("start-flight");
            GameApp app(Headless(dir.path.string(), seed, 1));
            ASSERT_TRUE(app.Start());
            SetAspect(app, aspect);
            for (int i = 0; i < 30; ++i) app.RunFrame();
            Engine::Vector3 start = PlayerPosition();
            GameManager::Instance->TrackUIButtonAction(UIButtonType::StartGame);
            Watch watch;
            int waiting = 0;
            // The limit of 600 frames turns a camera that never arrives into a failed assertion
            // below instead of an endless loop.
            for (; waiting < 600 && State() == GameState::WaitingInput; ++waiting) {
                app.RunFrame();
                watch.Frame();
                // The state is read again because the frame just run may have entered Gameplay,
                // where the flyer is free to move.
                if (State() == GameState::WaitingInput) {
                    ASSERT_LT((PlayerPosition() - start).magnitude(), 0.01f)
                        << aspect.name << ": the flyer left before the camera arrived";
                }
            }
            ASSERT_EQ(State(), GameState::Gameplay) << aspect.name;
            // Watching goes on past the change of state, so a jump or a cave hit just after it
            // counts too.
            for (int i = 0; i < 60; ++i) {
                app.RunFrame();
                watch.Frame();
            }
            EXPECT_GT(PlayerPosition().z, start.z + 10) << "the flyer is under way";
            EXPECT_EQ(watch.inside, 0) << aspect.name << " seed " << seed << ": " << watch.Report();
            EXPECT_EQ(watch.jumps, 0) << aspect.name << " seed " << seed << ": " << watch.Report();
            EXPECT_EQ(watch.flyerHidden, 0) << aspect.name << " seed " << seed << ": " << watch.Report();
        }
    }
}

// Leaving while the camera still flies to the level: nothing flies behind the menu, the state
// never reaches Gameplay, and the next start sends its own single level-start event.
TEST(StartFlight, LeavingDuringTheFlightCancelsIt) {
    struct Case {
        const char* name;
        // Leaves the flight; answers the page it should end on.
        Vantora::PageType (*leave)(GameApp&, Vantora::App::Automation&);
    };
    // The lambdas capture nothing, as they must convert to the plain function pointer in Case; the
    // app and the automation come in as parameters.
    const Case cases[] = {
        {"pause, then MAIN MENU",
         [](GameApp& app, Vantora::App::Automation& a) {
             auto ask = [&](const json& cmd) { return json::parse(a.Handle(cmd.dump())); };
             EXPECT_TRUE(ask({{"cmd", "click"}, {"name", "PauseButton"}})["ok"]);
             // Gives the pause page time to open before its button is clicked.
             for (int i = 0; i < 40; ++i) app.RunFrame();
             EXPECT_TRUE(ask({{"cmd", "click"}, {"name", "ExitToMenuButton"}})["ok"]);
             return Vantora::PageType::MainMenu;
         }},
        {"Escape, then MAIN MENU",
         [](GameApp& app, Vantora::App::Automation& a) {
             app.pointer().PressKey(Engine::Key::Escape);
             for (int i = 0; i < 40; ++i) app.RunFrame();
             EXPECT_EQ(Vantora::UIController::Instance->CurrentPage(), Vantora::PageType::Pause);
             auto reply = json::parse(a.Handle(json{{"cmd", "click"}, {"name", "ExitToMenuButton"}}.dump()));
             EXPECT_TRUE(reply["ok"]) << reply.dump();
             return Vantora::PageType::MainMenu;
         }},
        {"Restart",
         [](GameApp&, Vantora::App::Automation&) {
             GameManager::Instance->TrackUIButtonAction(UIButtonType::Restart);
             return Vantora::PageType::MainMenu;
         }},
    };
    for (const Case& c : cases) {
        TempDir dir("start-leave");
        Vantora::App::Options o = Headless(dir.path.string(), 4, 1);
        o.automation = true;
        GameApp app(o);
        ASSERT_TRUE(app.Start());
        Vantora::App::Automation a(app);
        for (int i = 0; i < 30; ++i) app.RunFrame();
        int starts = 0;
        // The result is ignored but the total is kept, so a level_start sent before the start
        // would make the later count 2 and fail.
        LevelStarts(app, starts);
        Engine::Vector3 start = PlayerPosition();
        GameManager::Instance->TrackUIButtonAction(UIButtonType::StartGame);
        for (int i = 0; i < 20; ++i) app.RunFrame();
        // Had the camera already arrived, leaving would no longer test a cancelled flight.
        ASSERT_EQ(State(), GameState::WaitingInput) << c.name << ": still flying to the level";

        Vantora::PageType page = c.leave(app, a);
        for (int i = 0; i < 300; ++i) {
            app.RunFrame();
            // Checked after each frame, since a brief visit to Gameplay would be missed by one
            // check at the end.
            ASSERT_EQ(State(), GameState::WaitingInput) << c.name << " at frame " << i;
            ASSERT_LT((PlayerPosition() - start).magnitude(), 0.01f)
                << c.name << ": it flies behind the menu";
        }
        EXPECT_EQ(Vantora::UIController::Instance->CurrentPage(), page) << c.name;
        // The cancelled start has sent its own event, and leaving must not add another.
        EXPECT_EQ(LevelStarts(app, starts), 1) << c.name;

        // The next start is a whole one.
        GameManager::Instance->TrackUIButtonAction(UIButtonType::StartGame);
        for (int i = 0; i < 600 && State() != GameState::Gameplay; ++i) app.RunFrame();
        EXPECT_EQ(State(), GameState::Gameplay) << c.name;
        for (int i = 0; i < 30; ++i) app.RunFrame();
        // The position from before the first start still serves, because the flyer was held within
        // 0.01 of it.
        EXPECT_GT(PlayerPosition().z, start.z + 10) << c.name;
        EXPECT_EQ(LevelStarts(app, starts), 2) << c.name << ": one event for each start";
    }
}
