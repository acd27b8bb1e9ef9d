/*
 * Checks the values that keyframe curves give between, at and beyond their keys. A table runs the
 * Linear, EaseInOut and Constant factories and hand-made key lists through Evaluate, and a second
 * test checks properties that hold along a whole curve. Keys are written as time, value, in
 * tangent and out tangent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/AnimationCurve.h"

using Engine::AnimationCurve;
using Engine::Keyframe;

namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

}  // namespace

TEST(AnimationCurveTest, EvaluateTable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // For the scaled ease, time 0.5 of 2 gives s = 0.25, where smoothstep is 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625, so the value is 10 + 10 * 0.15625 = 11.5625. For the two-second segment,
    // the tangent 1 becomes 2, giving 0.125 * 2 + 0.5 * 2 = 1.25. Where two keys share a time, the
    // later one wins at that time.
    const CurveCase cases[] = {
        {"linear before the first key is held", AnimationCurve::Linear(0, 0, 1, 10), -1, 0},
        {"linear at the start", AnimationCurve::Linear(0, 0, 1, 10), 0, 0},
        {"linear a quarter in", AnimationCurve::Linear(0, 0, 1, 10), 0.25f, 2.5f},
        {"linear at the end", AnimationCurve::Linear(0, 0, 1, 10), 1, 10},
        {"linear past the last key is held", AnimationCurve::Linear(0, 0, 1, 10), 3, 10},
        {"linear over an offset range, falling", AnimationCurve::Linear(2, 10, 4, -10), 3, 0},
        {"ease in-out at the middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in-out a quarter in is smoothstep", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out over a scaled range", AnimationCurve::EaseInOut(0, 10, 2, 20), 0.5f, 11.5625f},
        {"constant anywhere", AnimationCurve::Constant(0, 2, 7), 1.3f, 7},
        {"no keys", AnimationCurve(), 0.5f, 0},
        {"one key everywhere", AnimationCurve({{1, 4, 3, 3}}), -5, 4},
        // Hermite basis at s = 0.5: 0.5 v0 + 0.125 m0 + 0.5 v1 - 0.125 m1.
        {"out tangent bends the segment", AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
        // Tangents are per unit of time, so a two-second segment doubles their pull.
        {"tangents scale with the segment length", AnimationCurve({{0, 0, 0, 1}, {2, 2, 0, 0}}), 1, 1.25f},
        {"keys given out of order are sorted", AnimationCurve({{1, 10, 10, 10}, {0, 0, 10, 10}}), 0.5f, 5},
        {"keys at one time make a step: before", AnimationCurve({{0, 0}, {1, 0}, {1, 5}, {2, 5}}), 0.999f, 0},
        {"keys at one time make a step: at", AnimationCurve({{0, 0}, {1, 0}, {1, 5}, {2, 5}}), 1, 5},
        {"NaN time reads the first key", AnimationCurve::Linear(0, 3, 1, 9), nan, 3},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, PassesThroughEveryKeyAndEaseInOutNeverTurnsBack) {
    // The inner key has non-zero tangents, so passing through it does not rest on flat ends.
    AnimationCurve curve({{0, 0, 0, 0}, {0.3f, 0.8f, 1, 1}, {1, 1, 0, 0}});
    for (const Keyframe& k : curve.keys()) EXPECT_NEAR(curve.Evaluate(k.time), k.value, 1e-6f) << k.time;

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float previous = 0;
    // Walks the curve in hundredths and compares each value with the one before, so a dip between
    // the table's sample points is caught too.
    for (int i = 1; i <= 100; ++i) {
        float v = ease.Evaluate(i / 100.0f);
        EXPECT_GE(v, previous) << "ease in-out must never turn back, step " << i;
        EXPECT_LE(v, 1.0f);
        previous = v;
    }
}
