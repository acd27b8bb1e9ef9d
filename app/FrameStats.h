#pragma once

#include <string>
#include <vector>

namespace Engine {
struct FrameTimings;
}

namespace Vantora::App {

// Collects per-frame work times for --bench and prints them as one JSON line.
class FrameStats {
public:
    void Start();
    void Add(const Engine::FrameTimings& timings);
    // What the renderer drew this frame (windowed runs).
    void AddDrawn(int renderers, int triangles);
    // frames, mean/p50/p99/max of the whole frame and of each phase in microseconds of work,
    // simulated seconds per wall-clock second and peak resident memory.
    std::string Report(double simulatedSeconds) const;

private:
    std::vector<double> _total, _fixed, _update, _late, _render;
    double _wallStart = 0;
    double _drawnSum = 0, _trianglesSum = 0;
    long long _drawnFrames = 0;
};

}  // namespace Vantora::App
