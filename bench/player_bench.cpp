// One frame of flight on the headless engine: the touch service, steering and banking, the physics
// step with the player's sweep through the cave walls, distance points. Goal: under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/DataLocation.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "framework/data/DataManager.h"
#include "framework/input/InputController.h"
#include "framework/pools/Pool.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"
#include "game/score/ScoreManager.h"
#include "tests/content/ContentWorld.h"

using namespace Vantora;

namespace {

// The real player prefab from data/, a long straight-ish level, and wall boxes on both sides.
class FlightScene {
public:
    FlightScene() : _scene(App::SceneDataDir()) {
        Engine::Debug::SetMinimumLevel(Engine::LogLevel::Error);
        _scene.Build({"GameManager", "ScoreManager", "LevelPath"});
        // One very long level, so a timed frame never meets the finish.
        auto* path = Engine::FindObjectOfType<CurvedPath>();
        path->_minLevelLength = path->_maxLevelLength = 1e6f;
        BuildWalls();
        _scene.Build({"Player"});
        _scene.world.RunFrame();
        Restart();
    }
    ~FlightScene() { Engine::Debug::SetMinimumLevel(Engine::LogLevel::Message); }

    // Weaves left and right with a slight up and down, as a player steering through a cave.
    void Frame() {
        Engine::Vector2 p = _scene.pointer.position();
        float dx = (_frame / 40) % 2 == 0 ? 3.0f : -3.0f;
        float dy = (_frame / 70) % 2 == 0 ? 1.0f : -1.0f;
        _scene.pointer.MoveTo({p.x + dx, p.y + dy});
        _scene.world.RunFrame();
        ++_frame;
    }

    bool Flying() const { return GameManager::Instance->CurrentGameState() == GameState::Gameplay; }

    void Restart() {
        _scene.pointer.Release();
        _scene.world.RunFrame();
        if (GameManager::Instance->CurrentGameState() != GameState::WaitingInput)
            GameManager::Instance->SetGameState(GameState::WaitingInput);
        // The character jumps into its flying pose first, as after the start button.
        GameManager::Instance->TrackUIButtonAction(UIButtonType::StartGame);
        _scene.world.RunFrames(60);
        GameManager::Instance->SetGameState(GameState::Gameplay);
        _scene.pointer.Press({540, 960});
        _scene.world.RunFrame();
        _frame = 0;
    }

private:
    // Static wall parts every 20 units on both sides, far enough out for the weave.
    void BuildWalls() {
        int walls = Engine::LayerMask::NameToLayer("Walls");
        for (int i = 0; i < 1000; ++i) {
            for (float side : {-1.0f, 1.0f}) {
                auto* go = Engine::GameObject::Create("CavePart");
                go->setLayer(walls);
                go->transform()->setPosition({side * 400.0f, 0.0f, 20.0f * static_cast<float>(i)});
                go->AddComponent<Engine::BoxCollider>()->setSize({20, 60, 20});
            }
        }
    }

    VantoraTest::ContentWorld _scene;
    int _frame = 0;
};

void BM_FlightFrame(benchmark::State& state) {
    FlightScene scene;
    int restarts = 0;
    for (auto _ : state) {
        if (!scene.Flying()) {
            state.PauseTiming();
            scene.Restart();
            ++restarts;
            state.ResumeTiming();
        }
        scene.Frame();
    }
    // Should stay 0: every timed frame is one of flight.
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
