#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/Autopilot.h"
#include "app/GameApp.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"

using nlohmann::json;
using Vantora::App::Automation;
using Vantora::App::Autopilot;
using Vantora::App::AutopilotModel;
using Vantora::App::GameApp;
using Vantora::App::Options;

namespace {

std::string FreshDir(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vantora-autopilot-" + tag + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

Options Autoplay(const std::string& dir, uint32_t seed, int level = -1) {
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.dataDir = dir;
    o.seed = seed;
    o.seedGiven = true;
    o.level = level;
    return o;
}

Vantora::PlayerMovement* Player() {
    return Engine::FindObjectOfType<Vantora::PlayerMovement>();
}

// A solid block on the obstacles' layer, `ahead` along the flight and `up` above it.
void PlaceBlock(float ahead, float up, Engine::Vector3 size) {
    Vantora::PlayerMovement* player = Player();
    Engine::Vector3 at = player->transform()->position() + player->PlayerContainer()->forward() * ahead +
                         Engine::Vector3(0, up, 0);
    Engine::GameObject* block = Engine::GameObject::Create("Block");
    block->setLayer(Engine::LayerMask::NameToLayer("Obstacle"));
    block->transform()->setPosition(at);
    block->AddComponent<Engine::BoxCollider>()->setSize(size);
}

// Where the autopilot's finger is after each of `frames` frames of level 1's flight, from a second
// into it; a block is put in the way first when asked.
struct Trace {
    std::vector<Engine::Vector2> finger;
    float pixelsPerDegree = 0;
    Engine::Vector2 middle;  // where the finger is put back when it runs out of screen
};
Trace FlyAndTrace(AutopilotModel model, int frames, const std::function<void()>& before = {}) {
    std::string dir = FreshDir("trace");
    Options o = Autoplay(dir, 11, 1);
    o.autoplayModel = model;
    Trace trace;
    {
        GameApp app(o);
        EXPECT_TRUE(app.Start());
        for (int total = 0, flying = 0; flying < 60 && total < 3000; ++total) {
            app.RunFrame();
            bool gameplay =
                Vantora::GameManager::Instance->CurrentGameState() == Vantora::GameState::Gameplay;
            flying = gameplay ? flying + 1 : 0;
        }
        // The steering's scale is read from the flight controller the data builds.
        trace.pixelsPerDegree =
            1.0f / (Player()->PlayerSettings()._rotationSensitivity * Engine::Time::fixedDeltaTime());
        trace.middle = app.screenSize() * 0.5f;
        if (before) before();
        for (int i = 0; i < frames; ++i) {
            app.RunFrame();
            trace.finger.push_back(app.pointer().position());
        }
    }
    std::filesystem::remove_all(dir);
    return trace;
}

// The first frame whose finger differs between two traces, or -1.
int FirstDifference(const Trace& a, const Trace& b) {
    for (size_t i = 0; i < a.finger.size() && i < b.finger.size(); ++i)
        if (a.finger[i].x != b.finger[i].x || a.finger[i].y != b.finger[i].y) return static_cast<int>(i);
    return -1;
}

}  // namespace

// A block across the way, in view: the perfect model turns from it at once, the human one only
// when what it saw reaches its hand. A block whose centre stands above the view, though its body
// crosses the way, moves the perfect model and not the human one.
TEST(Autopilot, TheHumanModelReactsLateAndOnlyToWhatTheCameraShows) {
    struct Case {
        const char* what;
        AutopilotModel model;
        float up, height;
        int reactsAt;  // frame after the block appears; -1 never (in the frames watched)
    };
    const int late = Autopilot::kHumanDelayFrames;
    const Case cases[] = {
        {"in view, perfect", AutopilotModel::Perfect, 0, 30, 0},
        {"in view, human", AutopilotModel::Human, 0, 30, late},
        {"centre above the view, perfect", AutopilotModel::Perfect, 120, 250, 0},
        {"centre above the view, human", AutopilotModel::Human, 120, 250, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int frames = 30;
        Trace free = FlyAndTrace(c.model, frames);
        Trace blocked = FlyAndTrace(c.model, frames, [&] { PlaceBlock(70, c.up, {30, c.height, 4}); });
        EXPECT_EQ(FirstDifference(free, blocked), c.reactsAt);
    }
}

// A finger gathers speed: from one frame to the next its drag changes by no more than the largest
// drag over the ramp, and it never drags more than the largest steering and its unsteadiness.
TEST(Autopilot, TheHumanModelsFingerMovesAtAHandsSpeed) {
    const int frames = 900;
    Trace trace = FlyAndTrace(AutopilotModel::Human, frames);
    const float pixelsPerDegree = trace.pixelsPerDegree;
    const float largest = Autopilot::kLargestTurnPerFrame * pixelsPerDegree * (1 + Autopilot::kHumanNoise);
    const float step = Autopilot::kLargestTurnPerFrame * pixelsPerDegree / Autopilot::kHumanRampFrames;
    int steered = 0;
    for (size_t i = 2; i < trace.finger.size(); ++i) {
        Engine::Vector2 drag = trace.finger[i] - trace.finger[i - 1];
        Engine::Vector2 before = trace.finger[i - 1] - trace.finger[i - 2];
        // The finger lifted and put back in the middle jumps; the hand starts again from rest.
        if (trace.finger[i] == trace.middle || trace.finger[i - 1] == trace.middle) continue;
        // A correction too small to steer goes out as a tenth-of-a-pixel twitch, not the hand's own.
        const float bound = before.magnitude() < 0.1f ? step + 0.1f : step * 1.001f;
        EXPECT_LE(std::fabs(drag.x - before.x), bound) << "frame " << i;
        EXPECT_LE(std::fabs(drag.y - before.y), bound) << "frame " << i;
        EXPECT_LE(std::fabs(drag.x), largest) << "frame " << i;
        EXPECT_LE(std::fabs(drag.y), largest) << "frame " << i;
        if (drag.magnitude() > step) ++steered;
    }
    EXPECT_GT(steered, 100) << "the hand steered through the flight";
}

// The autopilot is also our difficulty probe: level 0 must stay winnable nearly always.
TEST(Autopilot, WinsTheFirstLevelOnNineOfTenSeeds) {
    int wins = 0;
    std::string report;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        std::string dir = FreshDir("level0");
        GameApp app(Autoplay(dir, seed));
        ASSERT_TRUE(app.Start());
        int frames = 0;
        // Only the level number or the frame limit ends the loop. A lost attempt does not, so a
        // seed counts as won if the level is passed at any time within 4000 frames.
        while (frames < 4000 && Vantora::GameManager::Level() == 0) {
            app.RunFrame();
            ++frames;
        }
        bool won = Vantora::GameManager::Level() == 1;
        wins += won ? 1 : 0;
        report +=
            " seed " + std::to_string(seed) + (won ? " won at frame " + std::to_string(frames) : " lost");
        std::filesystem::remove_all(dir);
    }
    EXPECT_GE(wins, 9) << report;
}

TEST(Autopilot, StartsFliesAndCanBeSwitchedOffInAnAutomationSession) {
    std::string dir = FreshDir("session");
    Options o = Autoplay(dir, 5);
    o.autoplay = false;
    o.automation = true;
    GameApp app(o);
    ASSERT_TRUE(app.Start());
    Automation a(app);
    auto ask = [&](const json& cmd) { return json::parse(a.Handle(cmd.dump())); };

    ask({{"cmd", "step"}, {"frames", 120}});
    EXPECT_EQ(ask({{"cmd", "state"}})["state"], "Tutorial") << "nobody touched the first level's hint";

    EXPECT_TRUE(ask({{"cmd", "autopilot"}, {"on", true}})["ok"]);
    ask({{"cmd", "step"}, {"frames", 300}});
    json flying = ask({{"cmd", "state"}});
    EXPECT_EQ(flying["state"], "Gameplay");
    float z = flying["player"]["position"][2].get<float>();
    EXPECT_GT(z, 50.0f) << "the character flies forward";

    for (int i = 0; i < 40 && ask({{"cmd", "state"}})["level"] == 0; ++i)
        ask({{"cmd", "step"}, {"frames", 100}});
    EXPECT_EQ(ask({{"cmd", "state"}})["level"], 1) << "the autopilot won the level";
    json haptics = ask({{"cmd", "haptics"}})["haptics"];
    ASSERT_FALSE(haptics.empty());
    for (const auto& h : haptics) EXPECT_EQ(h["type"], "ImpactHeavy") << "crashes and the win are felt";
    EXPECT_TRUE(ask({{"cmd", "haptics"}})["haptics"].empty()) << "each call answers what is new";

    EXPECT_TRUE(ask({{"cmd", "autopilot"}, {"on", false}})["ok"]);
    EXPECT_FALSE(ask({{"cmd", "autopilot"}, {"on", "yes"}})["ok"]);
    EXPECT_TRUE(ask({{"cmd", "autopilot"}, {"on", true}, {"model", "human"}})["ok"]);
    EXPECT_FALSE(ask({{"cmd", "autopilot"}, {"on", true}, {"model", "robot"}})["ok"]);
    EXPECT_TRUE(ask({{"cmd", "autopilot"}, {"on", false}, {"model", "perfect"}})["ok"]);
    std::filesystem::remove_all(dir);
}
