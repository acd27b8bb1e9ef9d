/*
 * Gives static access to one shared TimeState and turns variable frame times into whole fixed
 * steps. The Time functions go through g_state, so SetState redirects them all at once.
 * FixedStepper keeps its own remainder and does not touch that state.
 */
#include "engine/time/Time.h"

namespace Engine {

namespace {
// Stands in until SetState is called and again after SetState(nullptr), so g_state is never null.
TimeState g_fallback;
TimeState* g_state = &g_fallback;
}  // namespace

TimeState* Time::state() {
    return g_state;
}
void Time::SetState(TimeState* state) {
    g_state = state ? state : &g_fallback;
}

float Time::deltaTime() {
    return g_state->inFixedTimeStep ? g_state->fixedDeltaTime : g_state->deltaTime;
}
float Time::unscaledDeltaTime() {
    return g_state->unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return g_state->fixedDeltaTime;
}
float Time::timeScale() {
    return g_state->timeScale;
}
void Time::setTimeScale(float scale) {
    g_state->timeScale = scale < 0 ? 0 : scale;
}
float Time::time() {
    return static_cast<float>(g_state->inFixedTimeStep ? g_state->fixedTime : g_state->time);
}
float Time::unscaledTime() {
    return static_cast<float>(g_state->unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(g_state->fixedTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(g_state->realtimeSinceStartup);
}
long long Time::frameCount() {
    return g_state->frameCount;
}
int Time::targetFrameRate() {
    return g_state->targetFrameRate;
}
void Time::setTargetFrameRate(int framesPerSecond) {
    g_state->targetFrameRate = framesPerSecond;
}

int FixedStepper::Advance(double scaledDeltaTime) {
    if (scaledDeltaTime <= 0) return 0;
    _accumulator += scaledDeltaTime;
    // A tiny tolerance so that, e.g., 0.04 s gives two 0.02 s steps despite rounding.
    constexpr double kTolerance = 1e-7;
    int steps = 0;
    // Needs a positive _step to end. With a step of 0.02, a frame of 0.05 from empty runs two
    // steps and carries 0.01 over to the next call.
    while (_accumulator + kTolerance >= _step) {
        _accumulator -= _step;
        ++steps;
    }
    // The tolerance can grant a step slightly early, leaving a tiny negative remainder.
    if (_accumulator < 0) _accumulator = 0;
    return steps;
}

}  // namespace Engine
