// The game's own canvas. Budget: laying out all pages and building the draw list with the busiest
// page (settings: four rows with switches, over the counter) shown, under 0.3 ms a frame.
#include <benchmark/benchmark.h>

#include "content/Library.h"
#include "content/PhysicsLayers.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UIController.h"

namespace {

void BM_GamePageLayoutAndDrawList(benchmark::State& state) {
    Engine::LogCapture quiet;
    Engine::MemoryPrefsStore prefs;
    Engine::PrefsStore::SetCurrent(&prefs);
    Engine::ScriptedInputDevice pointer;
    Engine::Input::SetDevice(&pointer);
    {
        Engine::World world;
        Engine::PhysicsWorld physics;
        world.AddModule(&physics);
        const int height = static_cast<int>(state.range(0));
        Engine::NullRenderer renderer(&world, height * 9 / 16, height);
        Vantora::Content::Library library(VANTORA_SOURCE_DATA_DIR);
        Vantora::Content::ApplyPhysicsLayers(library);
        library.CreateServices();
        for (const std::string& prefab : library.SceneList("Main")) library.Instantiate(prefab);
        world.RunFrames(2);
        Vantora::UIController::Instance->SetPage(Vantora::PageType::Settings);
        world.RunFrames(30);
        Engine::Canvas* canvas = Engine::FindObjectOfType<Engine::Canvas>();
        Engine::OverlayList list;
        for (auto _ : state) {
            list.Clear();
            canvas->DrawOverlay(list);
            benchmark::DoNotOptimize(list.vertices().data());
        }
        state.counters["vertices"] = static_cast<double>(list.vertices().size());
        world.RemoveModule(&physics);
    }
    Engine::Input::SetDevice(nullptr);
    Engine::PrefsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_GamePageLayoutAndDrawList)->Arg(960)->Arg(1920)->Unit(benchmark::kMicrosecond);

}  // namespace
