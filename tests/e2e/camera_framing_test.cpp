#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "game/flow/GameManager.h"
#include "tests/e2e/CameraProbe.h"

using Vantora::GameManager;
using Vantora::GameState;
using Vantora::App::GameApp;
using namespace VantoraTest;

namespace {

// Runs `app` frame by frame until the attempt ends or `frames` pass, sampling the framing.
void FlyAndSample(GameApp& app, Framing& framing, int frames) {
    for (int i = 0; i < frames; ++i) {
        app.RunFrame();
        framing.Sample();
        GameState state = GameManager::Instance->CurrentGameState();
        if (state == GameState::Win || state == GameState::Lose) return;
    }
}

void StartLevel(GameApp& app) {
    for (int i = 0; i < 30; ++i) app.RunFrame();
    GameManager::Instance->TrackUIButtonAction(Vantora::UIButtonType::StartGame);
    for (int i = 0; i < 600 && GameManager::Instance->CurrentGameState() != GameState::Gameplay; ++i)
        app.RunFrame();
}

}  // namespace

// The autopilot flies whole levels, bends, bonus world and all: the flyer's centre never leaves the
// middle of the view and the course just ahead is always in it, whatever the window's shape.
TEST(CameraFraming, TheAutopilotsFlightStaysFramedAtEveryWindowShape) {
    struct Run {
        int level;
        uint32_t seed;
    };
    const Run runs[] = {{1, 1}, {1, 2}, {6, 3}, {6, 4}};
    for (const Aspect& aspect : kAspects) {
        Framing all;
        for (const Run& run : runs) {
            TempDir dir("framing");
            Vantora::App::Options o = Headless(dir.path.string(), run.seed, run.level);
            o.autoplay = true;
            GameApp app(o);
            ASSERT_TRUE(app.Start());
            SetAspect(app, aspect);
            Framing framing;
            FlyAndSample(app, framing, 12000);
            EXPECT_EQ(framing.outside, 0)
                << aspect.name << " level " << run.level << " seed " << run.seed << ": " << framing.Report();
            EXPECT_EQ(framing.aheadHidden, 0)
                << aspect.name << " level " << run.level << " seed " << run.seed << ": " << framing.Report();
            all.frames += framing.frames;
            all.bonusFrames += framing.bonusFrames;
        }
        EXPECT_GT(all.frames, 3000) << aspect.name;
        EXPECT_GT(all.bonusFrames, 0) << aspect.name << ": no run reached the bonus world";
    }
}

// The hardest a hand can steer: the largest drag held for a second to one side, up or down, until
// the flyer meets the wall. The camera keeps up all the way.
TEST(CameraFraming, TheLargestDragHeldASecondStaysFramed) {
    struct Drag {
        const char* name;
        Engine::Vector2 delta;
    };
    // Far beyond what turns the flyer to its limit in one frame.
    const Drag drags[] = {{"left", {-400, 0}}, {"right", {400, 0}}, {"up", {0, 400}}, {"down", {0, -400}}};
    for (const Aspect& aspect : kAspects) {
        for (const Drag& drag : drags) {
            TempDir dir("framing-drag");
            GameApp app(Headless(dir.path.string(), 7, 1));
            ASSERT_TRUE(app.Start());
            SetAspect(app, aspect);
            StartLevel(app);
            ASSERT_EQ(GameManager::Instance->CurrentGameState(), GameState::Gameplay);
            Framing framing;
            FlyAndSample(app, framing, 20);
            Engine::Vector2 at = app.screenSize() * 0.5f;
            app.pointer().Press(at);
            app.RunFrame();
            app.pointer().MoveTo(at + drag.delta);
            // A finger that stops keeps steering at its last rate.
            FlyAndSample(app, framing, 60);
            app.pointer().Release();
            FlyAndSample(app, framing, 120);
            EXPECT_GT(framing.frames, 30) << aspect.name << " " << drag.name;
            EXPECT_EQ(framing.outside, 0) << aspect.name << " " << drag.name << ": " << framing.Report();
        }
    }
}
