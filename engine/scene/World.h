#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace Engine {

class TweenManager;
class WorldState;

// A piece of the engine that takes part in the player loop (input, physics, rendering).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void PollInput() {}
    // One physics step of `dt` seconds, contact callbacks included.
    virtual void FixedStep(float dt) {}
    virtual void Render() {}
};

// Work time of the last frame's phases, in microseconds.
struct FrameTimings {
    double fixed = 0, update = 0, lateUpdate = 0, render = 0, total = 0;
    int fixedSteps = 0;
};

// The running engine: scenes and their objects, the player loop, time, routines and tweens.
// One World is current at a time (the game's, or a test's); the static faces (Time, SceneManager,
// Object::Destroy, FindObjectsOfType) act on it.
class World {
public:
    // Without a clock the world runs on a virtual one (exactly 1/60 s a frame).
    explicit World(std::unique_ptr<Clock> clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    // Distinct for every world made in this process: one run of the engine.
    uint64_t runId() const { return _runId; }

    // One frame: input, fixed steps, Update, routines, tweens, LateUpdate, render, end of frame.
    void RunFrame();
    void RunFrames(int count);
    bool inFrame() const;

    TimeState& time() { return _time; }
    TweenManager& tweens() { return *_tweens; }
    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);
    const FrameTimings& lastFrameTimings() const { return _timings; }

    // Holds back Awake/OnEnable while a tree is being built; they run, in creation order, when the
    // outermost hold ends.
    void HoldActivation();
    void ReleaseActivation();

    // Every component on an active object of the loaded scenes, disabled ones included, in scene
    // load order then depth-first hierarchy order.
    template <typename F>
    void ForEachActiveComponent(F&& visit) const {
        for (const SearchEntry& e : SearchOrder()) visit(e.component);
    }
    struct SearchEntry {
        Component* component;
        int typeIndex;
    };
    // The components above in search order; kept until the hierarchy or activity changes.
    const std::vector<SearchEntry>& SearchOrder() const;
    size_t objectCount() const;
    size_t routineCount() const;

private:
    friend class WorldState;  // the scene bookkeeping, engine/scene/internal/WorldState.h

    std::unique_ptr<Clock> _clock;
    TimeState _time;
    FixedStepper _stepper;
    double _lastNow = 0;
    std::unique_ptr<TweenManager> _tweens;
    std::vector<EngineModule*> _modules;
    FrameTimings _timings;
    std::unique_ptr<WorldState> _state;
    World* _previous = nullptr;
    uint64_t _runId;
};

// Every component of type T (class or interface) on an active object of the loaded scenes.
int ComponentTypeCount();
template <typename T>
std::vector<T*> FindObjectsOfType() {
    // Whether a concrete component class is a T never changes, so cache it per class.
    static std::vector<signed char> matches;
    std::vector<T*> out;
    World* world = World::Current();
    if (!world) return out;
    const auto& order = world->SearchOrder();
    matches.resize(static_cast<size_t>(ComponentTypeCount()), 0);
    for (const World::SearchEntry& e : order) {
        signed char& known = matches[static_cast<size_t>(e.typeIndex)];
        if (known < 0) continue;
        T* t = dynamic_cast<T*>(e.component);
        known = t ? 1 : -1;
        if (t) out.push_back(t);
    }
    return out;
}

template <typename T>
T* FindObjectOfType() {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace Engine
