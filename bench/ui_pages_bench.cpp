// The game's own canvas. Budget: laying out all pages and building the draw list with the busiest
// page (settings: four rows with switches, over the counter) shown, under 0.3 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/render/Overlay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UIController.h"
#include "tests/content/ContentWorld.h"

namespace {

void BM_GamePageLayoutAndDrawList(benchmark::State& state) {
    Engine::LogCapture quiet;
    const int height = static_cast<int>(state.range(0));
    VantoraTest::ContentWorld scene(VANTORA_SOURCE_DATA_DIR, height * 9 / 16, height);
    scene.BuildMain();
    scene.world.RunFrames(2);
    Vantora::UIController::Instance->SetPage(Vantora::PageType::Settings);
    scene.world.RunFrames(30);
    // The game's pages, not the first canvas found (the advertisement overlay's, hidden).
    Engine::Canvas* canvas = Engine::GameObject::Find("UI")->GetComponent<Engine::Canvas>();
    Engine::OverlayList list;
    for (auto _ : state) {
        list.Clear();
        canvas->DrawOverlay(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_GamePageLayoutAndDrawList)->Arg(960)->Arg(1920)->Unit(benchmark::kMicrosecond);

}  // namespace
