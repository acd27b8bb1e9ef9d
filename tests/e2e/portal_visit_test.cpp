/*
 * Plays level 1 headlessly with the autopilot, one seed after another, and checks that a trip
 * through a portal ends where it began and leaves the level winnable. Autoplay runs one whole
 * game, watches the player's portal flag change from frame to frame and sums up what it saw in a
 * Visit. The test takes the first seed that came back from the bonus world and judges that run
 * alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/GameApp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/score/ScoreManager.h"

using Vantora::App::GameApp;
using Vantora::App::Options;

namespace {

// What one autoplayed level 1 saw of the bonus world.
struct Visit {
    // Counted on changes of InPortal, so entered is one more than returned when the run ends
    // inside.
    int entered = 0, returned = 0;
    bool won = false;
    // Worst progress while in the bonus world; how far from the entry the player came back.
    float maxProgressInside = -1e9f;
    float returnOffset = 0;
    // Ring points earned while in the bonus world.
    float ringPoints = 0;
};

Visit Autoplay(uint32_t seed) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vantora-portal-" + std::to_string(seed) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.dataDir = dir.string();
    o.seed = seed;
    o.seedGiven = true;
    o.level = 1;
    Visit visit;
    {
        // The inner block destroys the app before its data directory is removed.
        GameApp app(o);
        if (!app.Start()) return visit;
        bool inside = false;
        Engine::Vector3 before;
        float scoreAtEntry = 0;
        // Ends as soon as the level number leaves 1, or after 9000 frames, so a run that never
        // wins still stops.
        for (int frame = 0; frame < 9000 && Vantora::GameManager::Level() == 1; ++frame) {
            auto* player = Engine::FindObjectOfType<Vantora::PlayerMovement>();
            // Taken before the frame runs: by the time InPortal turns true the player may already
            // stand in the bonus world, and the way back is measured from the last spot before it.
            Engine::Vector3 last = player ? player->transform()->position() : Engine::Vector3();
            app.RunFrame();
            if (!player) continue;
            const auto* path = Engine::FindObjectOfType<Vantora::CurvedPath>();
            float score = Vantora::ScoreManager::Instance->LevelScore();
            if (player->InPortal() && !inside) {
                ++visit.entered;
                before = last;
                scoreAtEntry = score;
            }
            if (!player->InPortal() && inside) {
                ++visit.returned;
                visit.returnOffset =
                    std::max(visit.returnOffset, (player->transform()->position() - before).magnitude());
                visit.ringPoints += score - scoreAtEntry;
            }
            inside = player->InPortal();
            if (inside && path)
                visit.maxProgressInside =
                    std::max(visit.maxProgressInside, player->PassedLength() / path->LevelLength());
        }
        visit.won = Vantora::GameManager::Level() == 2;
    }
    std::filesystem::remove_all(dir);
    return visit;
}

}  // namespace

// From level 1 the autopilot flies into the portals it meets, through the bonus world's rings to
// its finish and back to where it entered; the level is still won afterwards.
TEST(PortalVisit, TheAutopilotFliesThroughTheBonusWorldAndStillWinsTheLevel) {
    std::string report;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        Visit v = Autoplay(seed);
        report += " seed " + std::to_string(seed) + ": " + std::to_string(v.entered) + " in, " +
                  std::to_string(v.returned) + " back" + (v.won ? ", won" : ", lost");
        // A seed that met no portal, or went in and never came out, proves nothing about the
        // return, so the next one is tried; its line stays in the report for the failure message.
        if (v.returned == 0) continue;
        EXPECT_LT(v.maxProgressInside, 1.0f) << "the bonus world never counts as the finish";
        EXPECT_LT(v.returnOffset, 15.0f) << "back where it entered";
        EXPECT_GT(v.ringPoints, 0.0f) << "the ring grid pays";
        EXPECT_TRUE(v.won) << "the level goes on after the visit" << report;
        return;
    }
    FAIL() << "no seed visited the bonus world:" << report;
}
