// The cave walls while flying a level with the scene data of data/: the per-frame column pass (as
// built, and the plain pass of tests/game/LiteralCave.h, which walks every anchor and filters every
// placed part per anchor), whole frames with the walls' visibility, physics and render planning, and a
// level start.
// Costs must follow what is near the player, not the level's length: compare levels 0 and 30.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DataLocation.h"
#include "content/Library.h"
#include "content/PhysicsLayers.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "framework/data/DataManager.h"
#include "framework/pools/Pool.h"
#include "game/course/Branch.h"
#include "game/course/CavesGenerator.h"
#include "game/course/CurvedPath.h"
#include "game/course/WallPartGeneratedData.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "tests/game/LiteralCave.h"

using namespace Vantora;
using Engine::Vector3;

namespace {

// Distance flown per frame: the middle of the player's speeds (2.2 to 4.4 a physics step, 50 steps
// a second) at 60 frames a second.
constexpr float kFramePath = 2.75f;

using VantoraTest::LiteralCave;

// The level path, the player, a camera behind it and the walls, built from the scene data, flown
// along the path with the altitude weaving up and down. At the end of the level a new attempt starts.
class CaveFlight {
public:
    explicit CaveFlight(int level) : _renderer(&_world), _library(App::SceneDataDir()) {
        Engine::Debug::SetMinimumLevel(Engine::LogLevel::Error);
        _world.AddModule(&_physics);
        Content::ApplyPhysicsLayers(_library);

        Engine::PrefsStore::SetCurrent(&_prefs);
        _library.Instantiate("DataManager");
        GameManager::setLevel(level);
        Engine::Random::InitState(7);

        // The real path and walls; the player is a bare object moved by hand, with a camera behind it.
        _path = _library.Instantiate("LevelPath")->GetComponent<CurvedPath>();
        _world.HoldActivation();
        auto* playerObject = Engine::GameObject::Create("Player");
        _player = playerObject->AddComponent<PlayerMovement>();
        auto* camera = Engine::GameObject::Create("Camera", playerObject->transform());
        camera->transform()->setLocalPosition({0, 2.5f, -8});
        camera->AddComponent<Engine::Camera>()->setFarClipPlane(1000);
        _world.ReleaseActivation();

        _caves = _library.Instantiate("Caves")->GetComponent<CavesGenerator>();
        _world.RunFrame();  // the first path
        _renderer.stats();  // read once, so every frame is planned as on a GPU
        _levelLength = _path->LevelLength();
    }
    ~CaveFlight() {
        _world.RemoveModule(&_physics);
        Engine::PrefsStore::SetCurrent(nullptr);
    }

    // The player's position for the next frame.
    Vector3 Advance() {
        _distance += kFramePath;
        if (_distance > _levelLength) NewAttempt();
        Vector3 onPath = _path->GeneratedBranch()->EvaluatePosition(_distance).value_or(Vector3::zero());
        float weave = 70.0f * std::sin(_distance / 400.0f) + 25.0f * std::sin(_distance / 130.0f);
        Vector3 position(onPath.x, onPath.y + weave, onPath.z);
        _player->transform()->setPosition(position);
        return position;
    }
    // The generator may be switched off (its pass run by hand); it still takes the new path.
    void NewAttempt() {
        _distance = 0;
        ++_attempt;
        bool enabled = _caves->enabled();
        _caves->setEnabled(true);
        _path->GeneratePath();
        _caves->setEnabled(enabled);
    }
    int attempt() const { return _attempt; }

    Engine::World& world() { return _world; }
    CurvedPath* path() const { return _path; }
    PlayerMovement* player() const { return _player; }
    CavesGenerator* caves() const { return _caves; }

    LiteralCave Literal() const { return VantoraTest::LiteralOf(*_caves); }

private:
    Engine::World _world;
    Engine::PhysicsWorld _physics;
    Engine::MemoryPrefsStore _prefs;
    Engine::NullRenderer _renderer;
    Content::Library _library;
    CurvedPath* _path = nullptr;
    PlayerMovement* _player = nullptr;
    CavesGenerator* _caves = nullptr;
    float _levelLength = 0;
    float _distance = 0;
    int _attempt = 0;
};

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The column pass alone, once a frame; the rest of each frame (parts hiding behind the player and
// going back to the pool, physics, render planning) runs untimed.
void BM_CavePass(benchmark::State& state) {
    CaveFlight flight(static_cast<int>(state.range(0)));
    CavesGenerator* caves = flight.caves();
    // The pass is run here, not by the component.
    caves->setEnabled(false);
    for (int i = 0; i < 600; ++i) {
        caves->UpdateGeneratedPoints(flight.Advance());
        flight.world().RunFrame();
    }
    double placed = 0, search = 0;
    for (auto _ : state) {
        int attempt = flight.attempt();
        Vector3 position = flight.Advance();
        if (flight.attempt() != attempt) {
            // A level start builds the whole window: BM_CaveLevelStart measures that.
            caves->UpdateGeneratedPoints(position);
            flight.world().RunFrame();
            position = flight.Advance();
        }
        const auto& summary = caves->SummaryGeneratedPoints();
        size_t kept = static_cast<size_t>(
            std::count_if(summary.begin(), summary.end(), [&](const WallPartGeneratedData& e) {
                return e.Position().z > position.z - caves->_backwardDeactivationDistance;
            }));
        auto start = std::chrono::steady_clock::now();
        caves->UpdateGeneratedPoints(position);
        state.SetIterationTime(Seconds(start));
        placed += static_cast<double>(summary.size() - kept);
        // Once more at the same place, where (but for a column that had to grow both ways) nothing is
        // left to place: what finding the work costs.
        auto again = std::chrono::steady_clock::now();
        caves->UpdateGeneratedPoints(position);
        search += Seconds(again);
        flight.world().RunFrame();
    }
    state.counters["anchors"] = static_cast<double>(caves->PathPoints().size());
    state.counters["parts"] = static_cast<double>(caves->SummaryGeneratedPoints().size());
    state.counters["placedPerFrame"] = placed / static_cast<double>(state.iterations());
    state.counters["searchOnlyUs"] = search * 1e6 / static_cast<double>(state.iterations());
}
// A fixed number of frames, so every run flies the same stretch.
BENCHMARK(BM_CavePass)->Arg(0)->Arg(30)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The plain pass, on the same anchors and flight.
void BM_CavePassLiteral(benchmark::State& state) {
    CaveFlight flight(static_cast<int>(state.range(0)));
    flight.caves()->setEnabled(false);
    LiteralCave literal = flight.Literal();
    for (int i = 0; i < 600; ++i) literal.UpdateGeneratedPoints(flight.Advance());
    double search = 0;
    for (auto _ : state) {
        int attempt = flight.attempt();
        Vector3 position = flight.Advance();
        if (flight.attempt() != attempt) {
            // A new attempt: start over on its anchors, its first window untimed as above.
            literal = flight.Literal();
            literal.UpdateGeneratedPoints(position);
            position = flight.Advance();
        }
        auto start = std::chrono::steady_clock::now();
        literal.UpdateGeneratedPoints(position);
        state.SetIterationTime(Seconds(start));
        auto again = std::chrono::steady_clock::now();
        literal.UpdateGeneratedPoints(position);
        search += Seconds(again);
    }
    state.counters["anchors"] = static_cast<double>(literal.pathPoints.size());
    state.counters["parts"] = static_cast<double>(literal.summary.size());
    state.counters["searchOnlyUs"] = search * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CavePassLiteral)
    ->Arg(0)
    ->Arg(30)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Whole frames of flight: the pass, every part's visibility check, the physics step with the walls'
// colliders and the render planning (culling and batching) of the walls.
void BM_CaveFrame(benchmark::State& state) {
    CaveFlight flight(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) {
        flight.Advance();
        flight.world().RunFrame();
    }
    for (auto _ : state) {
        int attempt = flight.attempt();
        flight.Advance();
        if (flight.attempt() != attempt) {
            state.PauseTiming();
            flight.world().RunFrame();
            flight.Advance();
            state.ResumeTiming();
        }
        flight.world().RunFrame();
    }
    state.counters["parts"] = static_cast<double>(flight.caves()->SummaryGeneratedPoints().size());
}
BENCHMARK(BM_CaveFrame)->Arg(0)->Arg(30)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// A new path and its first columns: the last level's parts are destroyed and the first window is
// built from scratch.
void BM_CaveLevelStart(benchmark::State& state) {
    CaveFlight flight(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        flight.NewAttempt();
        flight.caves()->UpdateGeneratedPoints(flight.player()->transform()->position());
    }
    state.counters["parts"] = static_cast<double>(flight.caves()->SummaryGeneratedPoints().size());
}
BENCHMARK(BM_CaveLevelStart)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
