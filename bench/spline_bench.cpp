// Spline costs. Lookups run every frame along the level path, so they must stay logarithmic in the
// number of points; a rebuild happens once per level.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineCurve.h"

using namespace Engine;

namespace {

// A level-like path: forward along +z with sideways and vertical bends.
void FillPath(int count, SplineCurve& curve) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> jitter(-25.0f, 25.0f), step(0.8f, 1.2f);
    float z = 0.0f;
    for (int i = 0; i < count; ++i) {
        curve.SetControlPoint(i, {jitter(rng), jitter(rng), z});
        z += 60.0f * step(rng);
    }
}

// Fractions in a scattered order, so the lookups do not ride on a warm branch pattern.
std::vector<float> Fractions() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<float> fractions(1024);
    for (float& f : fractions) f = unit(rng);
    return fractions;
}

void BM_SplineGetPoint(benchmark::State& state) {
    SplineCurve curve;
    FillPath(static_cast<int>(state.range(0)), curve);
    curve.Rebuild();
    const std::vector<float> fractions = Fractions();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.GetPoint(fractions[i++ & 1023]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplineGetPoint)->Arg(20)->Arg(200)->Arg(2000);

// The component adds the local-to-world transform.
void BM_SplineWorldPosition(benchmark::State& state) {
    World world;
    Spline* spline = GameObject::Create("Path")->AddComponent<Spline>();
    SplineCurve points;
    FillPath(200, points);
    for (int p = 0; p < points.PointCount(); ++p) spline->SetControlPoint(p, points.GetControlPoint(p));
    spline->Rebuild();
    const std::vector<float> fractions = Fractions();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline->GetPositionAtFraction(fractions[i++ & 1023]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplineWorldPosition);

void BM_SplineRebuild(benchmark::State& state) {
    SplineCurve curve;
    FillPath(static_cast<int>(state.range(0)), curve);
    for (auto _ : state) {
        curve.Rebuild();
        benchmark::DoNotOptimize(curve.Length());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SplineRebuild)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
