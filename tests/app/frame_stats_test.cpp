/*
 * Checks the frame timing figures: a histogram that groups times into buckets, and a report that
 * is parsed back from JSON. The report tests call Start, add frames with or without drawing
 * figures, and then look at the fields and keys that come out.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/FrameStats.h"
#include "engine/scene/World.h"

namespace Vantora::App {
namespace {

TEST(TimeHistogram, PercentilesStayWithinABucketOfTheSortedSamples) {
    TimeHistogram h;
    // An empty histogram answers 0, so a report needs no samples to ask for a percentile.
    EXPECT_EQ(h.Percentile(0.5), 0);
    // 1..10000 µs: the sorted list's p50 is 5001 and its p99 9901.
    for (int i = 1; i <= 10000; ++i) h.Add(i);
    EXPECT_EQ(h.count(), 10000);
    EXPECT_DOUBLE_EQ(h.mean(), 5000.5);
    EXPECT_EQ(h.max(), 10000);
    // Percentiles come from buckets and are held to 1 %, about 50 µs here, while the count, mean
    // and maximum above must be exact.
    EXPECT_NEAR(h.Percentile(0.5), 5001, 5001 * 0.01);
    EXPECT_NEAR(h.Percentile(0.99), 9901, 9901 * 0.01);
    EXPECT_LE(h.Percentile(1.0), h.max());
    // Out of range times land in the end buckets and keep the exact maximum.
    h.Add(-5);
    h.Add(1e12);
    EXPECT_EQ(h.max(), 1e12);
    EXPECT_EQ(h.Percentile(1.0), 1e12);
}

TEST(FrameStats, TheReportCountsHitchesExactlyAndNamesTheWorstFrame) {
    FrameStats stats;
    stats.Start();
    Engine::FrameTimings t;
    for (int i = 0; i < 100; ++i) {
        t.total = i == 40 ? 30000 : 1000;
        stats.Add(t, i == 70 ? 15500 : 0);  // the press ahead of the world tips frame 70 over
    }
    stats.AddDrawn(10, 500);
    stats.AddFragmentsPerPixel(2.5);
    stats.SetEmptyFrame(0.5);
    stats.AddDrawCost("Rock_0", 1.25, 800);
    stats.AddDrawCost("overlay", 0.2, 40.4);
    nlohmann::json j = nlohmann::json::parse(stats.Report(1.0));
    EXPECT_EQ(j["frames"], 100);
    // Frame 40 takes 30000 µs and frame 70 takes 1000 + 15500 = 16500 µs, so two frames pass 16 ms
    // only if the time before the world is counted.
    EXPECT_EQ(j["framesOver16ms"], 2);
    EXPECT_EQ(j["worstFrame"], 40);
    // One AddDrawn call among 100 frames still reports 500, so the figure is not divided by the
    // frames added.
    EXPECT_EQ(j["trianglesPerFrame"], 500);
    EXPECT_EQ(j["fragmentsPerPixel"], 2.5);
    EXPECT_EQ(j["emptyFrameMs"], 0.5);
    // The mean is in microseconds and the empty frame in milliseconds, hence the division by 1000
    // before the ratio.
    double meanMs = j["frameMicros"]["mean"].get<double>() / 1000;
    EXPECT_NEAR(j["frameToEmpty"].get<double>(), meanMs / 0.5, 0.01);
    EXPECT_EQ(j["phases"]["beforeWorld"]["max"], 15500);
    const auto& slowest = j["slowestFrames"];
    ASSERT_GE(slowest.size(), 2u);
    EXPECT_EQ(slowest[0]["frame"], 40) << "slowest first";
    EXPECT_EQ(slowest[1]["frame"], 70);
    EXPECT_EQ(slowest[1]["beforeWorld"], 15500);
    EXPECT_LE(slowest.size(), 8u) << "a fixed few, whatever the run's length";
    ASSERT_EQ(j["draws"].size(), 2u) << "the breakdown, in the order given";
    EXPECT_EQ(j["draws"][0]["name"], "Rock_0");
    EXPECT_EQ(j["draws"][0]["fragmentsPerPixel"], 1.25);
    // The 40.4 triangles given come out as a whole number.
    EXPECT_EQ(j["draws"][1]["triangles"], 40);
}

// No drawing call is made here, and each key must be absent rather than 0, which keeps "not
// measured" apart from "nothing drawn".
TEST(FrameStats, WithoutAWindowTheDrawingFiguresAreLeftOut) {
    FrameStats stats;
    stats.Start();
    stats.Add(Engine::FrameTimings{});
    nlohmann::json j = nlohmann::json::parse(stats.Report(0));
    for (const char* key :
         {"trianglesPerFrame", "fragmentsPerPixel", "emptyFrameMs", "frameToEmpty", "draws"})
        EXPECT_FALSE(j.contains(key)) << key;
}

}  // namespace
}  // namespace Vantora::App
