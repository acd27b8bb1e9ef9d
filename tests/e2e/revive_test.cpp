#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "tests/e2e/CameraProbe.h"

using Vantora::GameManager;
using Vantora::GameState;
using Vantora::UIButtonType;
using Vantora::App::GameApp;
using namespace VantoraTest;

namespace {

GameState State() {
    return GameManager::Instance->CurrentGameState();
}

// Runs until the state leaves Gameplay or `frames` pass; answers the frames run.
int FlyHandsOff(GameApp& app, int frames) {
    int i = 0;
    for (; i < frames && State() == GameState::Gameplay; ++i) app.RunFrame();
    return i;
}

// What touches the flyer where it fell: the names of the nearest objects not its own, for the report.
std::string WhatTouchesTheFlyer() {
    auto* player = Engine::FindObjectOfType<Vantora::PlayerMovement>();
    if (!player) return "?";
    Engine::Physics::SyncTransforms();
    std::string names;
    for (Engine::Collider* c :
         Engine::Physics::OverlapSphere(player->transform()->position(), 3.0f, Engine::Physics::AllLayers,
                                        Engine::QueryTriggerInteraction::Collide)) {
        if (!c || c->gameObject()->GetComponentInParent<Vantora::PlayerMovement>()) continue;
        if (!names.empty()) names += ", ";
        names += c->gameObject()->name();
    }
    return names.empty() ? "nothing near" : names;
}

}  // namespace

// A paid revive is a fair second chance: hands off, the flyer outlives the next second and a half
// nearly every time, whatever killed it (the revive clears the walls and live structures ahead), and
// the camera comes back along with it without a jump and without standing in rock.
TEST(Revive, AHandsOffFlyerSurvivesTheRevive) {
    constexpr int kFairFrames = 90;  // 1.5 s of the fixed 60 Hz frames
    int revives = 0, survived = 0, cameraInside = 0, cameraJumps = 0, flyerHidden = 0;
    std::string report;
    for (int level : {5, 10, 20, 30}) {
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            TempDir dir("revive");
            GameApp app(Headless(dir.path.string(), seed, level));
            ASSERT_TRUE(app.Start());
            for (int i = 0; i < 30; ++i) app.RunFrame();
            GameManager::Instance->TrackUIButtonAction(UIButtonType::StartGame);
            for (int i = 0; i < 600 && State() != GameState::Gameplay; ++i) app.RunFrame();
            ASSERT_EQ(State(), GameState::Gameplay);
            for (int attempt = 0; attempt < 5; ++attempt) {
                FlyHandsOff(app, 6000);
                if (State() != GameState::Lose) break;
                for (int i = 0; i < 60; ++i) app.RunFrame();
                GameManager::Instance->TrackUIButtonAction(UIButtonType::Revive);
                auto* player = Engine::FindObjectOfType<Vantora::PlayerMovement>();
                Watch watch;
                while (State() == GameState::Gameplay && player->RevivingGlide()) {
                    app.RunFrame();
                    watch.Frame();
                }
                int lived = 0;
                for (; lived < kFairFrames && State() == GameState::Gameplay; ++lived) {
                    app.RunFrame();
                    watch.Frame();
                }
                ++revives;
                // Reaching the finish gate within the window is a survived revive too.
                if (lived >= kFairFrames || State() == GameState::Win)
                    ++survived;
                else
                    report += " level " + std::to_string(level) + " seed " + std::to_string(seed) +
                              " died after " + std::to_string(lived) + " frames (" + WhatTouchesTheFlyer() +
                              ");";
                cameraInside += watch.inside;
                cameraJumps += watch.jumps;
                flyerHidden += watch.flyerHidden;
                if (watch.inside || watch.jumps || watch.flyerHidden)
                    report += " level " + std::to_string(level) + " seed " + std::to_string(seed) + ": " +
                              watch.Report() + ";";
            }
        }
    }
    ASSERT_GT(revives, 40) << "too few deaths to judge";
    EXPECT_GE(survived, revives * 95 / 100) << survived << " of " << revives << " survived:" << report;
    EXPECT_EQ(cameraInside, 0) << report;
    EXPECT_EQ(cameraJumps, 0) << report;
    EXPECT_EQ(flyerHidden, 0) << report;
}
