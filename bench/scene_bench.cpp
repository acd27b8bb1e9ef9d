/*
 * Measures what thousands of live objects cost the engine, first per frame and then per search by
 * type. Each benchmark fills a World of its own before its timed loop, so creating the objects is
 * not in the result. The two frame benchmarks differ only in the component they attach, which
 * makes their gap the price of the updates. The two searches build the same hierarchy, and only
 * the second changes it before each search.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace {

class Idle : public Engine::Component {};
class Ticking : public Engine::Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};
// Not a Component itself, so the search has to match objects by an interface that their component
// also implements.
struct IWanted {
    virtual ~IWanted() = default;
};
class Wanted : public Engine::Component, public IWanted {};

// A frame of the player loop with 5,000 live objects whose components do nothing.
void BM_FrameWithIdleObjects(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < 5000; ++i) Engine::GameObject::Create("idle")->AddComponent<Idle>();
    for (auto _ : state) world.RunFrame();
}
BENCHMARK(BM_FrameWithIdleObjects)->Unit(benchmark::kMicrosecond);

// The same with every component updating, for comparison.
void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < 5000; ++i) Engine::GameObject::Create("tick")->AddComponent<Ticking>();
    for (auto _ : state) world.RunFrame();
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Unit(benchmark::kMicrosecond);

// FindObjectsOfType over 5,000 objects (in a shallow hierarchy) of which 50 match.
void BM_FindObjectsOfType(benchmark::State& state) {
    Engine::World world;
    Engine::GameObject* parent = nullptr;
    for (int i = 0; i < 5000; ++i) {
        // Every tenth item opens a new group, so 500 parents come on top of the 5,000 items.
        if (i % 10 == 0) parent = Engine::GameObject::Create("group");
        auto* go = Engine::GameObject::Create("item", parent->transform());
        if (i % 100 == 0)
            go->AddComponent<Wanted>();
        else
            go->AddComponent<Idle>();
    }
    // Ends up as 50, from items 0, 100 and so on to 4900.
    size_t found = 0;
    for (auto _ : state) {
        auto all = Engine::FindObjectsOfType<IWanted>();
        found = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindObjectsOfType)->Unit(benchmark::kMicrosecond);

// The same right after an activation change, which makes the search walk the hierarchy again.
void BM_FindObjectsOfTypeAfterChange(benchmark::State& state) {
    Engine::World world;
    Engine::GameObject* parent = nullptr;
    for (int i = 0; i < 5000; ++i) {
        if (i % 10 == 0) parent = Engine::GameObject::Create("group");
        auto* go = Engine::GameObject::Create("item", parent->transform());
        if (i % 100 == 0)
            go->AddComponent<Wanted>();
        else
            go->AddComponent<Idle>();
    }
    bool on = false;
    for (auto _ : state) {
        // parent is still the last group, items 4990 to 4999. None of them is Wanted, so the
        // toggle changes the hierarchy but not the number of matches.
        parent->SetActive(on = !on);
        auto all = Engine::FindObjectsOfType<IWanted>();
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(BM_FindObjectsOfTypeAfterChange)->Unit(benchmark::kMicrosecond);

}  // namespace
