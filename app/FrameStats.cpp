/*
 * Gathers frame times for the bench and reports them as JSON. Start() sets the wall-clock origin,
 * then each frame goes through Add(), which feeds one histogram per phase and a short list of the
 * slowest frames. AddDrawn() must follow the Add() of the same frame, because it finds that frame
 * by the number just used. Report() only reads, and leaves out sections for which nothing was
 * collected.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/World.h"

namespace Vantora::App {

namespace {
constexpr double kSmallest = 0.1;       // µs: the upper edge of the first bucket
constexpr double kGrowth = 1.01;        // each bucket's width over the one before
constexpr double kHitchMicros = 16000;  // one display refresh at 60 Hz

// The steady clock has an arbitrary origin but never steps back, so only differences between two
// calls mean anything.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Round1(double x) {
    return std::round(x * 10) / 10;
}

nlohmann::json Summary(const TimeHistogram& h) {
    return {{"mean", Round1(h.mean())},
            {"p50", Round1(h.Percentile(0.5))},
            {"p99", Round1(h.Percentile(0.99))},
            {"max", Round1(h.max())}};
}
}  // namespace

// Bucket 0 holds times below kSmallest; bucket b from 1 up starts at kSmallest * kGrowth^(b-1).
// For 1.0 µs, ln(10) / ln(1.01) is about 231.4, which gives bucket 232.
int TimeHistogram::BucketOf(double micros) {
    // The negated comparison also sends NaN here, which would otherwise reach the cast to int.
    if (!(micros >= kSmallest)) return 0;
    int b = 1 + static_cast<int>(std::log(micros / kSmallest) / std::log(kGrowth));
    // Times past the last edge share the last bucket.
    return std::min(b, kBuckets - 1);
}

// Inverse of BucketOf(), and must change with it: bucket 232 starts at about 0.996 µs.
double TimeHistogram::LowerEdge(int bucket) {
    return bucket <= 0 ? 0 : kSmallest * std::pow(kGrowth, bucket - 1);
}

void TimeHistogram::Add(double micros) {
    ++_buckets[static_cast<size_t>(BucketOf(micros))];
    ++_count;
    _sum += micros;
    _max = std::max(_max, micros);
}

// Walks the buckets until the running count passes the rank. With four samples, q = 0.5 gives rank
// 2, the third smallest; q = 1 is held to the last sample.
double TimeHistogram::Percentile(double q) const {
    if (_count == 0) return 0;
    // The sample at rank q·n, as a sorted list would give it, read as its bucket's middle.
    long long rank = std::min(_count - 1, static_cast<long long>(q * static_cast<double>(_count)));
    long long seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += _buckets[static_cast<size_t>(b)];
        if (seen > rank) {
            if (b == kBuckets - 1) return _max;  // the overflow bucket has no middle
            // The middle is geometric, so the relative error is the same towards both edges.
            double middle = b == 0 ? kSmallest / 2 : LowerEdge(b) * std::sqrt(kGrowth);
            // A bucket's middle can lie above every sample: a single 1.0 µs sample has a middle
            // near 1.001, and the cap brings it back to 1.0.
            return std::min(middle, _max);
        }
    }
    return _max;
}

void FrameStats::Start() {
    _wallStart = WallSeconds();
}

void FrameStats::Add(const Engine::FrameTimings& t, double beforeWorld) {
    double total = t.total + beforeWorld;
    // Compared before this frame enters `_total`, or it could never exceed the maximum. The test
    // for -1 lets the first frame in even at zero time, and a tie keeps the earlier frame.
    if (total > _total.max() || _worstFrame < 0) _worstFrame = _frames;
    if (total > kHitchMicros) ++_hitches;
    // The size test comes first, so back() is not called on an empty list.
    if (_slowest.size() < kSlowFrames || total > _slowest.back().total) {
        SlowFrame slow{_frames, total, beforeWorld, t.fixed, t.update, t.lateUpdate, t.render};
        // The list runs from slowest to fastest, and the search lands after equal times: a second
        // 20 in 30, 20, 10 goes between 20 and 10.
        auto at = std::upper_bound(_slowest.begin(), _slowest.end(), total,
                                   [](double x, const SlowFrame& f) { return x > f.total; });
        _slowest.insert(at, slow);
        if (_slowest.size() > kSlowFrames) _slowest.pop_back();
    }
    // Raised only after the number was used, so frames count from 0 and the latest is `_frames -
    // 1`.
    ++_frames;
    _total.Add(total);
    _input.Add(beforeWorld);
    _fixed.Add(t.fixed);
    _update.Add(t.update);
    _late.Add(t.lateUpdate);
    _render.Add(t.render);
}

void FrameStats::AddDrawn(int renderers, int triangles) {
    // Drawn figures come after the frame's times.
    for (SlowFrame& slow : _slowest)
        if (slow.frame == _frames - 1) slow.drawn = renderers, slow.triangles = triangles;
    _drawnSum += renderers;
    _trianglesSum += triangles;
    ++_drawnFrames;
}

// Has its own frame count, since a frame may come without a fragment count and must not pull the
// mean down.
void FrameStats::AddFragmentsPerPixel(double perPixel) {
    _fragmentsSum += perPixel;
    ++_fragmentFrames;
}

std::string FrameStats::Report(double simulatedSeconds) const {
    double wall = WallSeconds() - _wallStart;
    rusage usage{};
    // Linux gives ru_maxrss in KiB, hence the division by 1024 below.
    getrusage(RUSAGE_SELF, &usage);
    nlohmann::json j = {
        {"frames", _frames},
        {"frameMicros", Summary(_total)},
        {"phases",
         {{"beforeWorld", Summary(_input)},
          {"fixed", Summary(_fixed)},
          {"update", Summary(_update)},
          {"lateUpdate", Summary(_late)},
          {"render", Summary(_render)}}},
        {"simSecondsPerWallSecond", wall > 0 ? std::floor(simulatedSeconds / wall * 10) / 10 : 0},
        {"peakRssMiB", static_cast<double>(usage.ru_maxrss) / 1024.0},
    };
    // A hitch is a frame over one display refresh at 60 Hz; the first game frame is counted too.
    j["framesOver16ms"] = _hitches;
    // With no frames added the worst is still -1, reported as 0.
    j["worstFrame"] = std::max(0LL, _worstFrame);
    if (_drawnFrames > 0) {
        j["drawnMean"] = static_cast<long long>(_drawnSum / static_cast<double>(_drawnFrames));
        j["trianglesPerFrame"] = static_cast<long long>(_trianglesSum / static_cast<double>(_drawnFrames));
    }
    if (_fragmentFrames > 0)
        j["fragmentsPerPixel"] = std::round(_fragmentsSum / static_cast<double>(_fragmentFrames) * 100) / 100;
    if (_emptyFrameMs > 0) {
        j["emptyFrameMs"] = std::round(_emptyFrameMs * 1000) / 1000;
        // The mean is in microseconds and the empty frame in milliseconds: 8000 µs against 2 ms
        // gives 4.
        j["frameToEmpty"] = std::round(_total.mean() / 1000 / _emptyFrameMs * 100) / 100;
    }
    nlohmann::json slowest = nlohmann::json::array();
    for (const SlowFrame& f : _slowest) {
        nlohmann::json entry = {
            {"frame", f.frame},          {"micros", Round1(f.total)},  {"beforeWorld", Round1(f.beforeWorld)},
            {"fixed", Round1(f.fixed)},  {"update", Round1(f.update)}, {"lateUpdate", Round1(f.late)},
            {"render", Round1(f.render)}};
        // Still -1 when AddDrawn() was not called for the frame, as in headless runs; both figures
        // are then left out.
        if (f.drawn >= 0) entry["drawn"] = f.drawn, entry["triangles"] = f.triangles;
        slowest.push_back(entry);
    }
    j["slowestFrames"] = slowest;
    if (!_drawCosts.empty()) {
        nlohmann::json draws = nlohmann::json::array();
        for (const DrawCost& d : _drawCosts)
            draws.push_back({{"name", d.name},
                             {"fragmentsPerPixel", std::round(d.fragmentsPerPixel * 1000) / 1000},
                             {"triangles", std::llround(d.triangles)}});
        j["draws"] = draws;
    }
    return j.dump();
}

}  // namespace Vantora::App
