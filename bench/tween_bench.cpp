// Tween update cost. Budget: 2,000 running tweens in under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// A fixed step, so the tweens advance equally per update however long the update really takes.
constexpr float Frame = 1.0f / 60.0f;
// Indexed with i % 5 below, so it must keep at least five entries.
const Ease BenchEases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::InOutExpo, Ease::OutBounce};

// Running float tweens with mixed eases and durations that never end (infinite yoyo loops).
void BM_TweenUpdateFloat(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager manager;
    // Tweens::To is given no manager, so this one has to be current before the first tween is
    // made.
    TweenManager::SetCurrent(&manager);
    // Sized once and never grown, because every tween keeps a pointer to its element.
    std::vector<float> values(count, 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[i];
        // Durations run from 0.5 to 2 seconds. Seven durations against five eases give 35
        // combinations; i = 13 gets 2 seconds with InOutExpo.
        Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + (i % 7) * 0.25f)
            .SetEase(BenchEases[i % 5])
            .SetLoops(-1, LoopType::Yoyo);
    }
    manager.Update(Frame, Frame);  // start them all
    for (auto _ : state) {
        manager.Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    // Counts one item per tween and update, so the rate reads as tween updates per second.
    state.SetItemsProcessed(state.iterations() * count);
    // Cleared before manager goes out of scope, or the current pointer would outlive it.
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_TweenUpdateFloat)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Vector3 and Quaternion tweens with an OnUpdate each, as transform shortcuts will make them.
void BM_TweenUpdateTransformLike(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager manager;
    TweenManager::SetCurrent(&manager);
    std::vector<Vector3> positions(count);
    std::vector<Quaternion> rotations(count);
    int updates = 0;
    for (int i = 0; i < count; ++i) {
        // Even indexes move a position and odd ones a rotation, so half of each vector stays
        // untouched. Duration and ease both follow i % 5: i = 7 turns a rotation for 3 seconds
        // with OutBack.
        if (i % 2 == 0) {
            Vector3* p = &positions[i];
            Tweens::To<Vector3>([p] { return *p; }, [p](Vector3 x) { *p = x; }, Vector3{1, 2, 3},
                                1.0f + (i % 5))
                .SetEase(BenchEases[i % 5])
                .SetLoops(-1, LoopType::Yoyo)
                .OnUpdate([&updates] { ++updates; });
        } else {
            Quaternion* q = &rotations[i];
            Tweens::To<Quaternion>([q] { return *q; }, [q](Quaternion x) { *q = x; },
                                   Quaternion::Euler(10, 170, 30), 1.0f + (i % 5))
                .SetEase(BenchEases[i % 5])
                .SetLoops(-1, LoopType::Yoyo)
                .OnUpdate([&updates] { ++updates; });
        }
    }
    manager.Update(Frame, Frame);
    for (auto _ : state) {
        manager.Update(Frame, Frame);
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(rotations.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_TweenUpdateTransformLike)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Churn: every frame 100 short tweens are made and 100 finish, over a standing 2,000.
void BM_TweenChurn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager manager;
    TweenManager::SetCurrent(&manager);
    std::vector<float> values(count, 0.0f);
    int completed = 0;
    // Each tween lasts 20 frames, so 100 new ones a frame keep about 20 * 100 = 2,000 running.
    auto make = [&](int i) {
        float* v = &values[i];
        Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 20 * Frame)
            .OnComplete([&completed] { ++completed; });
    };
    for (int i = 0; i < count; ++i) make(i);
    int next = 0;
    for (auto _ : state) {
        // With 2,000 values, next comes back to the same one after 20 frames, about when its
        // previous tween ends.
        for (int k = 0; k < 100; ++k) make(next++ % count);
        manager.Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    // Read after the last update, so it shows whether the population stayed near the standing
    // number.
    state.counters["live"] = manager.ActiveCount();
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_TweenChurn)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
