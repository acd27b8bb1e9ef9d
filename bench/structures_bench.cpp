// The structures of a level with the scene data of data/: laying out a whole course when its path is
// announced, and the per-frame pass over every pending point (re-aimed at the player's altitude
// until it comes within reach). Compare levels 0 and 30.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/DataLocation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/course/CurvedPath.h"
#include "game/course/StructuresGenerator.h"
#include "game/flow/GameManager.h"
#include "tests/content/ContentWorld.h"

using namespace Vantora;

namespace {

// The Main scene, headless, at `level`.
class Course {
public:
    explicit Course(int level) : _scene(App::SceneDataDir()) {
        Engine::Debug::SetMinimumLevel(Engine::LogLevel::Error);
        _scene.BuildMain();
        GameManager::setLevel(level);
        Engine::Random::InitState(7);
        _scene.world.RunFrame();
        path = Engine::FindObjectOfType<CurvedPath>();
        generator = Engine::FindObjectOfType<StructuresGenerator>();
    }

    CurvedPath* path = nullptr;
    StructuresGenerator* generator = nullptr;

private:
    VantoraTest::ContentWorld _scene;
};

// The whole layout of one level, as computed inside the path's announcement.
void BM_StructureLayout(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    Branch* branch = course.path->GeneratedBranch();
    for (auto _ : state) {
        course.generator->ComputeObstaclesPoints(*branch);
        benchmark::DoNotOptimize(course.generator->Points().data());
    }
    state.counters["points"] = static_cast<double>(course.generator->Points().size());
}
BENCHMARK(BM_StructureLayout)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

// One frame's pass with every pending point of the level still pending: the player far behind.
void BM_StructureUpdate(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    course.generator->ComputeObstaclesPoints(*course.path->GeneratedBranch());
    Engine::Vector3 player(0, 20, -1e5f);
    for (auto _ : state) course.generator->UpdateStructuresPositions(player, true, 0.3f);
    state.counters["points"] = static_cast<double>(course.generator->Points().size());
}
BENCHMARK(BM_StructureUpdate)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
