#pragma once

namespace Engine {

// What the player loop knows about time this frame.
struct TimeState {
    float deltaTime = 0;          // scaled, real frame time capped at maximumDeltaTime
    float unscaledDeltaTime = 0;  // real frame time, capped
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // capped real seconds since start
    double fixedTime = 0;
    double realtimeSinceStartup = 0;
    long long frameCount = 0;
    bool inFixedTimeStep = false;
    int targetFrameRate = -1;  // frames per second the program's loop aims at; -1: as fast as it can
};

// Read-only view for game code; the World owns the state.
class Time {
public:
    static float deltaTime();  // fixedDeltaTime inside FixedUpdate
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static long long frameCount();
    // What the program's loop paces real-time frames to; headless runs ignore it.
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);

    static TimeState* state();
    static void SetState(TimeState* state);
};

// The fixed-step accumulator: how many physics steps a frame of `deltaTime` scaled seconds runs.
class FixedStepper {
public:
    explicit FixedStepper(double step = 0.02) : _step(step) {}
    int Advance(double scaledDeltaTime);
    double step() const { return _step; }
    void setStep(double step) { _step = step; }
    double remainder() const { return _accumulator; }

private:
    double _step;
    double _accumulator = 0;
};

}  // namespace Engine
