/*
 * Turns per-frame work times into one JSON line of figures. Start marks the wall clock, Add
 * appends one sample per phase to parallel vectors, and Report summarises them without changing
 * them. Simulated seconds are divided by the time since Start, so Start has to run before the
 * frames being measured. AddDrawn feeds separate sums and may be left out.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/scene/World.h"

namespace Vantora::App {

namespace {
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Takes the vector by value because it sorts: Report still needs the samples in frame order to
// find the worst frame's index.
nlohmann::json Summary(std::vector<double> v) {
    if (v.empty()) return {{"mean", 0}, {"p50", 0}, {"p99", 0}, {"max", 0}};
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v) sum += x;
    // The index is q times the count, rounded down: of 10 samples, p50 reads index 5 and p99 index
    // 9, the largest.
    auto at = [&](double q) {
        return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
    };
    // Adds a half and truncates, so 12.36 becomes 12.4; this rounds correctly only for values that
    // are not negative.
    auto round1 = [](double x) { return static_cast<double>(static_cast<long long>(x * 10 + 0.5)) / 10; };
    return {{"mean", round1(sum / static_cast<double>(v.size()))},
            {"p50", round1(at(0.5))},
            {"p99", round1(at(0.99))},
            {"max", round1(v.back())}};
}
}  // namespace

void FrameStats::Start() {
    _wallStart = WallSeconds();
}

void FrameStats::Add(const Engine::FrameTimings& t) {
    _total.push_back(t.total);
    _fixed.push_back(t.fixed);
    _update.push_back(t.update);
    _late.push_back(t.lateUpdate);
    _render.push_back(t.render);
}

void FrameStats::AddDrawn(int renderers, int triangles) {
    _drawnSum += renderers;
    _trianglesSum += triangles;
    ++_drawnFrames;
}

std::string FrameStats::Report(double simulatedSeconds) const {
    double wall = WallSeconds() - _wallStart;
    rusage usage{};
    // Linux gives ru_maxrss in KiB, hence the division by 1024 below.
    getrusage(RUSAGE_SELF, &usage);
    nlohmann::json j = {
        {"frames", _total.size()},
        {"frameMicros", Summary(_total)},
        {"phases",
         {{"fixed", Summary(_fixed)},
          {"update", Summary(_update)},
          {"lateUpdate", Summary(_late)},
          {"render", Summary(_render)}}},
        {"simSecondsPerWallSecond",
         wall > 0 ? static_cast<double>(static_cast<long long>(simulatedSeconds / wall * 10)) / 10 : 0},
        {"peakRssMiB", static_cast<double>(usage.ru_maxrss) / 1024.0},
    };
    // A hitch is a frame over one display refresh at 60 Hz; the first game frame is counted too.
    constexpr double kHitchMicros = 16000;
    // Finds the first of equal maxima; its zero-based position is reported, and 0 also stands for
    // no frames.
    auto worst = std::max_element(_total.begin(), _total.end());
    j["framesOver16ms"] =
        std::count_if(_total.begin(), _total.end(), [](double x) { return x > kHitchMicros; });
    j["worstFrame"] = worst == _total.end() ? 0 : worst - _total.begin();
    // Without drawn frames the two keys are omitted, which also avoids dividing by zero.
    if (_drawnFrames > 0) {
        j["drawnMean"] = static_cast<long long>(_drawnSum / static_cast<double>(_drawnFrames));
        j["trianglesMean"] = static_cast<long long>(_trianglesSum / static_cast<double>(_drawnFrames));
    }
    return j.dump();
}

}  // namespace Vantora::App
