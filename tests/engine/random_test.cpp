// The engine generator: seedable and reproducible, Range(float)
// includes both ends, Range(int) excludes b and answers a when a == b, value lies in [0, 1].
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace Engine {
namespace {

// Every test leaves the one engine generator as it found it.
class RandomTest : public ::testing::Test {
protected:
    // The generator is reached through static calls, so a seed or state set by one test would
    // shift the draws of whatever runs after it in the same process. TearDown also runs after a
    // failed ASSERT, so the restore does not depend on the test passing.
    void SetUp() override { saved_ = Random::state(); }
    void TearDown() override { Random::setState(saved_); }

    // A state whose next NextUInt() is `output` (xoshiro128** answers rotl(s1 * 5, 7) * 9), so tests can
    // reach the extreme draws that sampling would practically never produce.
    static Random::State StateYielding(uint32_t output) {
        // Odd numbers have an inverse modulo 2^32, which lets a multiplication be undone with
        // another one: 9 * 0x38E38E39 is 2 * 2^32 + 1, and 5 * 0xCCCCCCCD is 4 * 2^32 + 1.
        const uint32_t inv9 = 0x38E38E39u, inv5 = 0xCCCCCCCDu;  // 9 * inv9 == 5 * inv5 == 1 (mod 2^32)
        uint32_t r = output * inv9;
        // Rotating right by 7 undoes the left rotation. For an output of 11520, r is 1280, this
        // gives 10, and the multiplication by inv5 gives s[1] = 2.
        uint32_t s1x5 = (r >> 7) | (r << 25);
        // The output depends on s[1] alone, so the other words are free. They must not all be
        // zero, because an output of 0 makes s[1] zero and an all-zero xoshiro state stays at zero
        // for good.
        return Random::State{{0x12345678u, s1x5 * inv5, 0x9ABCDEF0u, 0x0F1E2D3Cu}};
    }
    static void ForceNext(uint32_t output) {
        Random::setState(StateYielding(output));
        // This check uses up the forced draw, so the state is set a second time below; without
        // that the caller would get the draw after it.
        ASSERT_EQ(Random::NextUInt(), output);
        Random::setState(StateYielding(output));
    }

private:
    Random::State saved_{};
};

// Cycles through four kinds of draw, so one comparison covers them together. A double holds a
// float, an int and a uint32_t exactly, which lets callers compare sequences with == and no
// tolerance.
std::vector<double> MixedSequence(int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        switch (i % 4) {
            case 0:
                out.push_back(Random::value());
                break;
            case 1:
                out.push_back(Random::Range(-5.0f, 5.0f));
                break;
            case 2:
                out.push_back(Random::Range(0, 100));
                break;
            default:
                out.push_back(static_cast<double>(Random::NextUInt()));
                break;
        }
    }
    return out;
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    for (uint32_t seed : {0u, 1u, 2u, 42u, 123456789u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        Random::InitState(seed);
        std::vector<double> first = MixedSequence(2000);
        Random::InitState(seed);
        std::vector<double> second = MixedSequence(2000);
        EXPECT_EQ(first, second);
    }
}

TEST_F(RandomTest, DifferentSeedsGiveDifferentSequences) {
    std::set<std::vector<double>> seen;
    for (uint32_t seed : {0u, 1u, 2u, 3u, 42u, 43u, 0xFFFFFFFFu}) {
        Random::InitState(seed);
        std::vector<double> firstFew = MixedSequence(8);
        // insert reports false when an equal sequence is already in the set. Eight draws are two
        // rounds of the four kinds.
        EXPECT_TRUE(seen.insert(firstFew).second) << "seed " << seed << " repeats another seed's sequence";
    }
}

TEST_F(RandomTest, StateCanBeSavedAndReplayed) {
    Random::InitState(77);
    // Moves the generator away from its freshly seeded state, so the saved state is one reached by
    // drawing. The result is not needed.
    MixedSequence(13);
    Random::State s = Random::state();
    std::vector<double> a = MixedSequence(500);
    Random::setState(s);
    EXPECT_EQ(MixedSequence(500), a);
}

TEST_F(RandomTest, GeneratorIsXoshiro128StarStar) {
    // By hand from the reference algorithm: result = rotl(s[1] * 5, 7) * 9, then the xor-shift update.
    Random::setState(Random::State{{1, 2, 3, 4}});
    EXPECT_EQ(Random::NextUInt(), 11520u);  // rotl(10, 7) * 9 = 1280 * 9
    // Next state: s2 ^= s0 -> 2, s3 ^= s1 -> 6, s1 ^= s2 -> 0, s0 ^= s3 -> 7, s2 ^= 2 << 9 -> 1026,
    // s3 = rotl(6, 11) -> 12288.
    Random::State next = Random::state();
    EXPECT_EQ(next.s[0], 7u);
    EXPECT_EQ(next.s[1], 0u);
    EXPECT_EQ(next.s[2], 1026u);
    EXPECT_EQ(next.s[3], 12288u);
    EXPECT_EQ(Random::NextUInt(), 0u);  // s1 is 0
}

TEST_F(RandomTest, ValueLiesInZeroToOneAndReachesBothEnds) {
    Random::InitState(2024);
    double sum = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 200000 uniform draws has a standard error of about 0.29 / sqrt(200000) =
    // 0.00065, so 0.01 leaves ample room for chance while still showing a bias.
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    ForceNext(0u);
    EXPECT_EQ(Random::value(), 0.0f) << "the lowest draw gives 0";
    ForceNext(0xFFFFFFFFu);
    EXPECT_EQ(Random::value(), 1.0f) << "the highest draw gives 1";
    ForceNext(0x000000FFu);
    EXPECT_EQ(Random::value(), 0.0f) << "only the top 24 bits count";
    // Dropping the low 8 bits leaves 0xFFFFFF, the largest 24-bit number, which has to map to
    // exactly 1. The draw 0xFFFFFE00 below leaves 0xFFFFFE, one step less, and must not round up
    // to 1.
    ForceNext(0xFFFFFF00u);
    EXPECT_EQ(Random::value(), 1.0f);
    ForceNext(0xFFFFFE00u);
    EXPECT_LT(Random::value(), 1.0f);
}

TEST_F(RandomTest, FloatRangeIncludesBothEndsAndStaysWithin) {
    struct Row {
        float a, b;
    } rows[] = {
        {0, 1},        {-5, 5},       {0.1f, 0.7f},     {0.3f, 0.9f}, {-0.7f, -0.1f},      {1, 1.0000001f},
        {100, 100.5f}, {1e-3f, 1e7f}, {-1e30f, 1e-30f}, {3, 3},       {-FLT_MAX, FLT_MAX}, {5, 1},
        {0.9f, 0.3f},  // reversed bounds: still between them
    };
    // Several rows defeat the plain a + t * (b - a). For -1e30 to 1e-30 the difference rounds to
    // 1e30, so t = 1 would give 0 and not b; for -FLT_MAX to FLT_MAX the difference overflows to
    // infinity.
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "Range(" << r.a << "f, " << r.b << "f)");
        const float lo = std::min(r.a, r.b), hi = std::max(r.a, r.b);
        ForceNext(0u);
        EXPECT_EQ(Random::Range(r.a, r.b), r.a) << "the lowest draw is exactly a";
        ForceNext(0xFFFFFFFFu);
        EXPECT_EQ(Random::Range(r.a, r.b), r.b) << "the highest draw is exactly b";
        // After the dropped 8 bits these are the draw just above the lowest, the two just below
        // the highest, and the middle one. Rounding past a bound would show up near the ends.
        for (uint32_t edge : {1u << 8, 0xFFFFFE00u, 0xFFFFFD00u, 0x80000000u}) {
            ForceNext(edge);
            float v = Random::Range(r.a, r.b);
            EXPECT_GE(v, lo) << "draw " << edge;
            EXPECT_LE(v, hi) << "draw " << edge;
        }
        Random::InitState(99);
        for (int i = 0; i < 20000; ++i) {
            float v = Random::Range(r.a, r.b);
            ASSERT_TRUE(std::isfinite(v)) << v;
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    // Every value of a range is finite and the ends do come out of a narrow range by sampling.
    Random::InitState(5);
    std::set<float> seen;
    // nextafter gives the float directly after 1, so the range holds exactly two values and the
    // set cannot grow beyond 2.
    for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(1.0f, std::nextafter(1.0f, 2.0f)));
    EXPECT_EQ(seen.size(), 2u) << "both ends of a one-step range come out";
}

TEST_F(RandomTest, IntRangeExcludesBAndAnswersAWhenEqual) {
    struct Row {
        int a, b;
    } rows[] = {{0, 1},
                {0, 2},
                {0, 6},
                {-3, 3},
                {10, 17},
                {-100, -90},
                {INT_MAX - 3, INT_MAX},
                {INT_MIN, INT_MIN + 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "Range(" << r.a << ", " << r.b << ")");
        Random::InitState(7);
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = Random::Range(r.a, r.b);
            ASSERT_GE(v, r.a);
            ASSERT_LT(v, r.b) << "b is excluded";
            seen.insert(v);
        }
        // Both sides are 64 bits wide so that the subtraction cannot overflow for a wide row.
        // INT_MIN to INT_MIN + 5 gives 5 values.
        EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(r.b) - r.a)
            << "every value comes out";
    }
    for (int a : {0, 5, -3, INT_MIN, INT_MAX}) {
        Random::InitState(11);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(a, a), a) << "Range(" << a << ", " << a << ")";
    }
    // The widest range stays in range and uses both halves.
    Random::InitState(13);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span here is 2^32 - 1, which does not fit in an int, so the width has to be worked
        // out in a wider or unsigned type.
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    // Extreme draws stay inside too.
    for (uint32_t edge : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        ForceNext(edge);
        int v = Random::Range(-3, 4);
        EXPECT_GE(v, -3) << "draw " << edge;
        EXPECT_LT(v, 4) << "draw " << edge;
    }
}

TEST_F(RandomTest, IntRangeWithReversedBoundsStaysBetweenThem) {
    Random::InitState(17);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(5, 1);
        ASSERT_GT(v, 1);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    // The first argument stays included and the second excluded when they are reversed, so the
    // possible values are 5, 4, 3 and 2.
    EXPECT_EQ(seen.size(), 4u);
}

// Rough uniformity: a loose chi-square bound over buckets (the 99.99th percentile is far below these
// limits for a fair generator), plus each bucket within 10% of its share.
double ChiSquare(const std::vector<int>& counts, double expected) {
    double chi = 0;
    // A bucket that is off by 100 from a share of 5000 adds 100 * 100 / 5000 = 2. The expected
    // share must not be zero.
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}

TEST_F(RandomTest, DrawsAreRoughlyUniform) {
    for (uint32_t seed : {1u, 31337u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        Random::InitState(seed);
        const int n = 100000, buckets = 20;
        std::vector<int> values(buckets), floats(buckets), ints(6), bits(32);
        for (int i = 0; i < n; ++i) {
            // value() can be exactly 1, which would give index 20, one past the last bucket; the
            // min puts it into bucket 19. The float range below needs the same, as 30 maps to 1.
            values[std::min(buckets - 1, static_cast<int>(Random::value() * buckets))]++;
            float f = Random::Range(-10.0f, 30.0f);
            floats[std::min(buckets - 1, static_cast<int>((f + 10.0f) / 40.0f * buckets))]++;
            ints[Random::Range(0, 6)]++;
            uint32_t u = Random::NextUInt();
            for (int b = 0; b < 32; ++b) bits[b] += (u >> b) & 1u;
        }
        EXPECT_LT(ChiSquare(values, double(n) / buckets), 60.0);  // 19 degrees of freedom
        EXPECT_LT(ChiSquare(floats, double(n) / buckets), 60.0);
        EXPECT_LT(ChiSquare(ints, n / 6.0), 30.0);  // 5 degrees of freedom
        for (int c : values) EXPECT_NEAR(c, n / buckets, n / buckets / 10);
        // Integer division makes this 16666 with a tolerance of 1666. Range(0, 6) needs no clamp
        // when indexing because 6 is excluded.
        for (int c : ints) EXPECT_NEAR(c, n / 6, n / 60);
        for (int b = 0; b < 32; ++b) EXPECT_NEAR(bits[b], n / 2, n / 50) << "bit " << b;
    }
}

TEST_F(RandomTest, ConsecutiveDrawsAreNotCorrelated) {
    Random::InitState(4242);
    const int n = 100000;
    double sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
    float prev = Random::value();
    for (int i = 0; i < n; ++i) {
        float cur = Random::value();
        // Pairs overlap: cur becomes prev for the next round, so this measures the correlation at
        // a distance of one draw. prev must be updated after the sums.
        sx += prev, sy += cur, sxy += double(prev) * cur, sxx += double(prev) * prev,
            syy += double(cur) * cur;
        prev = cur;
    }
    double cov = sxy / n - (sx / n) * (sy / n);
    double corr = cov / std::sqrt((sxx / n - (sx / n) * (sx / n)) * (syy / n - (sy / n) * (sy / n)));
    // For independent draws the correlation scatters by about 1 / sqrt(100000) = 0.003, so 0.02 is
    // more than six times the expected noise.
    EXPECT_LT(std::fabs(corr), 0.02);
}

}  // namespace
}  // namespace Engine
