// Frame cost of the cave: 3,000 wall parts (6 rock variants of 80 triangles, 2 materials, a colour
// block each), of
// which a chosen number lie in front of the camera and the rest behind it. The GL cases need a display
// (xvfb-run -s "-screen 0 1280x1280x24"); the headless case shows what culling and batching cost alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

constexpr int kParts = 3000;
constexpr int kPerRing = 12;
constexpr float kRingSpacing = 3.0f;
constexpr float kTunnelRadius = 10.0f;

// Rocks: icospheres (80 triangles, 42 shared vertices) bent by a fixed pattern per variant. The
// renderer lights every face flat, so the vertices stay shared.
std::vector<std::shared_ptr<Mesh>> RockVariants(bool faceted) {
    std::vector<std::shared_ptr<Mesh>> out;
    for (int v = 0; v < 6; ++v) {
        auto mesh = MeshBuilder::Icosphere(2.0f, 1);
        std::vector<Vector3> points = mesh->vertices();
        for (size_t i = 0; i < points.size(); ++i)
            points[i] *= 1.0f + 0.25f * std::sin(static_cast<float>(i * static_cast<size_t>(v + 3)) * 1.7f);
        mesh->setVertices(points);
        out.push_back(faceted ? MeshBuilder::FlatShaded(*mesh) : mesh);
    }
    return out;
}

// The cave around the camera at the origin looking along +z: `inView` parts ahead, the rest behind.
// Faceted rocks split their vertices per face (240 instead of 42), for comparison.
void BuildCave(int inView, bool faceted = false) {
    static const std::vector<std::shared_ptr<Mesh>> rocks[2] = {RockVariants(false), RockVariants(true)};
    const auto& variants = rocks[faceted ? 1 : 0];
    static const std::shared_ptr<Material> materials[2] = {
        std::make_shared<Material>(MaterialKind::Diffuse, Color(0.55f, 0.45f, 0.4f)),
        std::make_shared<Material>(MaterialKind::Diffuse, Color(0.35f, 0.4f, 0.45f))};

    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->setFarClipPlane(1000);
    camera->setBackgroundColor(Color(0.7f, 0.8f, 0.9f));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    RenderSettings::setFog(true);
    RenderSettings::setFogColor(Color(0.7f, 0.8f, 0.9f));
    RenderSettings::setFogStartDistance(20);
    RenderSettings::setFogEndDistance(400);

    MaterialPropertyBlock block;
    for (int i = 0; i < kParts; ++i) {
        bool ahead = i < inView;
        int k = ahead ? i : i - inView;
        float z = (5.0f + static_cast<float>(k / kPerRing) * kRingSpacing) * (ahead ? 1.0f : -1.0f);
        float angle = 2.0f * Mathf::PI * static_cast<float>(k % kPerRing) / kPerRing;
        GameObject* part = GameObject::Create("CavePart");
        part->transform()->SetPositionAndRotation(
            {kTunnelRadius * std::cos(angle), kTunnelRadius * std::sin(angle), z},
            Quaternion::Euler(static_cast<float>(i * 37 % 360), static_cast<float>(i * 53 % 360), 0));
        auto* r = part->AddComponent<MeshRenderer>(variants[static_cast<size_t>(i) % variants.size()],
                                                   materials[static_cast<size_t>(i / 7) % 2]);
        block.SetColor("_Color",
                       Color::HSVToRGB(std::fmod(static_cast<float>(k) * 0.0007f, 1.0f), 0.35f, 0.9f));
        r->SetPropertyBlock(block);
    }
}

Window* SharedWindow() {
    static std::unique_ptr<Window> window = [] {
        std::string error;
        WindowOptions options;
        options.title = "render bench";
        options.vsync = false;  // measure the work, not the display
        options.resizable = false;
        return Window::Create(options, error);
    }();
    return window.get();
}

void Report(benchmark::State& state, const RenderModule& renderer, const World& world) {
    const RenderStats& s = renderer.stats();
    state.counters["inView"] = s.drawn;
    state.counters["culled"] = s.culled;
    state.counters["batches"] = s.batches;
    state.counters["triangles"] = s.triangles;
    state.counters["renderMs"] = world.lastFrameTimings().render / 1000.0;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CaveFrameGl(benchmark::State& state) {
    Window* window = SharedWindow();
    if (!window) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    Debug::SetMinimumLevel(LogLevel::Warning);
    World world;
    GlRenderer renderer(*window, &world);
    BuildCave(static_cast<int>(state.range(0)), state.range(1) != 0);
    world.RunFrames(3);  // meshes reach the GPU
    for (auto _ : state) {
        world.RunFrame();
    }
    Report(state, renderer, world);
    renderer.setKeepsFrames(true);
    world.RunFrame();
    // Beside the other screenshots of this build: <build>/screenshots.
    std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    renderer.Screenshot(
        (build / "screenshots" /
         ("bench_cave_" + std::to_string(state.range(0)) + (state.range(1) ? "_faceted" : "") + ".png"))
            .string());
}
// Arguments: parts in view, faceted rocks.
BENCHMARK(BM_CaveFrameGl)
    ->ArgNames({"inView", "faceted"})
    ->Args({0, 0})
    ->Args({300, 0})
    ->Args({500, 0})
    ->Args({800, 0})
    ->Args({1500, 0})
    ->Args({3000, 0})
    ->Args({800, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CaveFramePlanOnly(benchmark::State& state) {
    Debug::SetMinimumLevel(LogLevel::Warning);
    World world;
    NullRenderer renderer(&world);
    BuildCave(static_cast<int>(state.range(0)));
    renderer.stats();  // once read, the headless renderer plans every frame
    for (auto _ : state) {
        world.RunFrame();
    }
    Report(state, renderer, world);
}
BENCHMARK(BM_CaveFramePlanOnly)
    ->ArgName("inView")
    ->Arg(0)
    ->Arg(800)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
