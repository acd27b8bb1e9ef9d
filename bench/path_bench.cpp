#include <benchmark/benchmark.h>

#include "app/DataLocation.h"
#include "content/Library.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "framework/data/DataManager.h"
#include "framework/pools/Pool.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"

namespace {

// GeneratePath for a given saved level, with the pool giving back the previous spline each time as
// it does between attempts.
void BM_GeneratePath(benchmark::State& state) {
    Engine::World world;
    Engine::MemoryPrefsStore prefs;
    Engine::PrefsStore::SetCurrent(&prefs);
    AppCore::EncryptedPrefsSecret secret{"BenchKey0123456789ab", {}};
    for (int i = 0; i < 10; ++i) secret.keys.push_back("BenchSa" + std::to_string(i));
    Engine::GameObject::Create("Data")->AddComponent<AppCore::DataManager>(secret);
    Vantora::GameManager::setLevel(static_cast<int>(state.range(0)));
    Engine::Random::InitState(1);

    Vantora::Content::Library library(Vantora::App::SceneDataDir());
    auto* path = library.Instantiate("LevelPath")->GetComponent<Vantora::CurvedPath>();

    for (auto _ : state) {
        path->ResetToDefaults();
        path->GeneratePath();
        benchmark::DoNotOptimize(path->GeneratedBranch());
        state.PauseTiming();
        world.RunFrame();  // the pool's removed splines are destroyed at the end of a frame
        state.ResumeTiming();
    }
    state.counters["points"] = path->GeneratedBranch()->GetSpline(0)->PointCount();
    Engine::PrefsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_GeneratePath)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
