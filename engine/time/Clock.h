#pragma once

#include <chrono>

namespace Engine {

// Source of real time for the player loop.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock was made.
    virtual double Now() = 0;
    // Called once a frame before Now() is read; the virtual clock advances here.
    virtual void BeginFrame() {}
};

class RealClock final : public Clock {
public:
    RealClock() : _start(std::chrono::steady_clock::now()) {}
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

// Exactly one frame period a frame, so headless runs replay bit for bit.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double framePeriod = 1.0 / 60.0) : _period(framePeriod) {}
    double Now() override { return _now; }
    void BeginFrame() override { _now += _period; }
    void setFramePeriod(double period) { _period = period; }

private:
    double _period;
    double _now = 0.0;
};

}  // namespace Engine
