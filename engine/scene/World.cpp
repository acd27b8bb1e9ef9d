/*
 * Runs one frame of the engine in a fixed order and owns what the frame needs: clock, time values,
 * stepper, tweens and the scene bookkeeping. RunFrame first makes this world current, so static
 * calls from callbacks reach it, then samples the clock once and derives the time values from that
 * sample before the phases read them. Scene work is passed on to the WorldState, and modules are
 * called between its passes in the order they were added.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <chrono>

#include "engine/input/Input.h"
#include "engine/scene/internal/WorldState.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {
World* g_current = nullptr;
uint64_t g_runs = 0;

double NowMicros() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

World::World(std::unique_ptr<Clock> clock)
    : _clock(clock ? std::move(clock) : std::make_unique<VirtualClock>()),
      _stepper(_time.fixedDeltaTime),
      _tweens(std::make_unique<TweenManager>()),
      _runId(++g_runs) {
    _previous = g_current;
    g_current = this;
    Time::SetState(&_time);
    TweenManager::SetCurrent(_tweens.get());
    // Built last, when this world, its time and its tweens are already current.
    _state = std::make_unique<WorldState>(_time);
}

World::~World() {
    // Goes first, while time, tweens and Current() still work, because OnDisable and OnDestroy
    // callbacks run here.
    _state->TearDown();
    TweenManager::SetCurrent(nullptr);
    _tweens.reset();
    Time::SetState(nullptr);
    g_current = _previous;
}

World* World::Current() {
    return g_current;
}

void World::AddModule(EngineModule* module) {
    if (std::find(_modules.begin(), _modules.end(), module) == _modules.end()) _modules.push_back(module);
}

void World::RemoveModule(EngineModule* module) {
    _modules.erase(std::remove(_modules.begin(), _modules.end(), module), _modules.end());
}

bool World::inFrame() const {
    return _state->inFrame();
}

void World::HoldActivation() {
    _state->HoldActivation();
}

void World::ReleaseActivation() {
    _state->ReleaseActivation();
}

const std::vector<World::SearchEntry>& World::SearchOrder() const {
    return _state->SearchOrder();
}

size_t World::objectCount() const {
    return _state->objectCount();
}

size_t World::routineCount() const {
    return _state->routineCount();
}

// ---------------------------------------------------------------- player loop

void World::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void World::RunFrame() {
    World* previous = g_current;
    g_current = this;
    Time::SetState(&_time);
    TweenManager::SetCurrent(_tweens.get());
    _state->BeginFrame();
    double frameStart = NowMicros();

    _clock->BeginFrame();
    double now = _clock->Now();
    // A clock that steps back counts as no time. A long stall is cut to maximumDeltaTime, so with
    // a limit of 0.1 a 2 s pause adds 0.1 s to unscaledTime while realtimeSinceStartup shows all
    // of it.
    double real = std::max(0.0, now - _lastNow);
    _lastNow = now;
    float unscaled = static_cast<float>(std::min(real, static_cast<double>(_time.maximumDeltaTime)));
    _time.unscaledDeltaTime = unscaled;
    _time.deltaTime = unscaled * _time.timeScale;
    _time.unscaledTime += unscaled;
    _time.time += _time.deltaTime;
    _time.realtimeSinceStartup = now;
    _time.frameCount++;

    Input::Poll();
    for (EngineModule* m : _modules) m->PollInput();

    double t0 = NowMicros();
    _stepper.setStep(_time.fixedDeltaTime);
    // Scaled time feeds the stepper, so timeScale slows the fixed steps as well.
    int steps = _stepper.Advance(_time.deltaTime);
    for (int i = 0; i < steps; ++i) {
        _time.inFixedTimeStep = true;
        _time.fixedTime += _time.fixedDeltaTime;
        // Before each step, so a component registered during the last one gets Start before its
        // first FixedUpdate.
        _state->RunPendingStarts();
        _state->RunList(kFixedUpdateList);
        for (EngineModule* m : _modules) m->FixedStep(_time.fixedDeltaTime);
        _time.inFixedTimeStep = false;
    }
    double t1 = NowMicros();

    _state->RunPendingStarts();
    _state->RunList(kUpdateList);
    _state->ResumeRoutines(false);
    _tweens->Update(_time.deltaTime, _time.unscaledDeltaTime);
    double t2 = NowMicros();

    _state->RunList(kLateUpdateList);
    double t3 = NowMicros();

    for (EngineModule* m : _modules) m->Render();
    double t4 = NowMicros();

    // A second pass, after rendering, for routines that wait for the end of the frame.
    _state->ResumeRoutines(true);

    _state->EndFrame();

    _timings.fixed = t1 - t0;
    _timings.update = t2 - t1;
    _timings.lateUpdate = t3 - t2;
    _timings.render = t4 - t3;
    _timings.total = NowMicros() - frameStart;
    _timings.fixedSteps = steps;
    g_current = previous ? previous : this;
}

}  // namespace Engine
