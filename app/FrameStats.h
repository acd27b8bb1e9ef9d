#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
struct FrameTimings;
}

namespace Vantora::App {

// Times in microseconds kept in fixed buckets, each about 1 % wider than the one before, so a run of
// any length takes the same memory and a percentile is off by at most half a bucket. Mean and
// maximum are exact.
class TimeHistogram {
public:
    void Add(double micros);
    long long count() const { return _count; }
    double mean() const { return _count > 0 ? _sum / static_cast<double>(_count) : 0; }
    double max() const { return _max; }
    // The time below which a share `q` (0..1) of the samples lie.
    double Percentile(double q) const;

    static constexpr int kBuckets = 2000;  // 0.1 µs to past forty seconds

private:
    static int BucketOf(double micros);
    static double LowerEdge(int bucket);
    std::array<uint32_t, kBuckets> _buckets{};
    long long _count = 0;
    double _sum = 0, _max = 0;
};

// Collects per-frame work times for --bench and prints them as one JSON line.
class FrameStats {
public:
    void Start();
    // `beforeWorld` is the program's own work of the frame ahead of the world's (the autopilot's
    // presses): it counts in the frame's total.
    void Add(const Engine::FrameTimings& timings, double beforeWorld = 0);
    // What the renderer drew this frame (windowed runs).
    void AddDrawn(int renderers, int triangles);
    // Fragment shader runs of one frame divided by its pixels, where the driver counts them.
    void AddFragmentsPerPixel(double perPixel);
    // What the draws of one mesh (or material) cost a frame on average, in the order added.
    void AddDrawCost(std::string name, double fragmentsPerPixel, double triangles) {
        _drawCosts.push_back({std::move(name), fragmentsPerPixel, triangles});
    }
    // The same window's empty frame (a clear, one quad, the swap), measured in the same run.
    void SetEmptyFrame(double millis) { _emptyFrameMs = millis; }
    // frames, mean/p50/p99/max of the whole frame and of each phase in microseconds of work,
    // simulated seconds per wall-clock second and peak resident memory.
    std::string Report(double simulatedSeconds) const;

private:
    TimeHistogram _total, _input, _fixed, _update, _late, _render;
    long long _frames = 0, _worstFrame = -1, _hitches = 0;
    double _wallStart = 0;
    double _drawnSum = 0, _trianglesSum = 0;
    long long _drawnFrames = 0;
    double _fragmentsSum = 0;
    long long _fragmentFrames = 0;
    double _emptyFrameMs = 0;
    struct DrawCost {
        std::string name;
        double fragmentsPerPixel, triangles;
    };
    std::vector<DrawCost> _drawCosts;
    // The slowest frames, slowest first: what each phase took and what was drawn.
    struct SlowFrame {
        long long frame;
        double total, beforeWorld, fixed, update, late, render;
        int drawn = -1, triangles = -1;
    };
    static constexpr size_t kSlowFrames = 8;
    std::vector<SlowFrame> _slowest;
};

}  // namespace Vantora::App
