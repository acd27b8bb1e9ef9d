// The engine's math types: left-handed, +y up, +z forward, angles in degrees, Euler(x, y, z) turning
// about z, then x, then y. Table-driven, and checked against references computed here in double
// precision from those formulas rather than against the code under test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace Engine {
namespace {

// Held in double so that the reference angles and matrices below carry rounding error far smaller
// than the float tolerances they are compared with.
constexpr double kPi = 3.14159265358979323846;

// Seven significant digits keep the messages short but do not separate every pair of neighbouring
// floats, so a failure can show two vectors that look equal. The "off by" figure printed by
// VecNear tells them apart. Three numbers of at most 13 characters plus punctuation fit easily in
// the buffer.
std::string Str(Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.7g, %.7g, %.7g)", v.x, v.y, v.z);
    return buf;
}
// Prints w last, the same order as the braces used to build a Quaternion in this file, so a
// printed value can be pasted back into a table row.
std::string Str(Quaternion q) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(%.7g, %.7g, %.7g, %.7g)", q.x, q.y, q.z, q.w);
    return buf;
}

::testing::AssertionResult VecNear(Vector3 actual, Vector3 expected, float tol) {
    // The distance is the largest difference in one component, not the length of the difference
    // vector. A vector off by 3e-6 in x, y and z therefore passes a tolerance of 3e-6, although
    // the points lie about 5.2e-6 apart.
    float d = std::max({std::fabs(actual.x - expected.x), std::fabs(actual.y - expected.y),
                        std::fabs(actual.z - expected.z)});
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Str(actual) << " is not " << Str(expected) << " (off by " << d << ", tolerance " << tol << ")";
}

// Two quaternions are the same rotation when they move every axis alike (q and -q included).
float RotationDistance(Quaternion a, Quaternion b) {
    // A rotation is linear, so its effect on the three axes fixes it completely. The result is a
    // length rather than an angle: for a small turn about one axis it is close to that angle in
    // radians, so a tolerance of 2e-6 is roughly 1.1e-4 degrees. It depends on Quaternion times
    // Vector3, which EulerIsRyRxRzWithStandardMatrices checks against Mat3.
    float d = 0.0f;
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        Vector3 u = a * axis, v = b * axis;
        d = std::max({d, std::fabs(u.x - v.x), std::fabs(u.y - v.y), std::fabs(u.z - v.z)});
    }
    return d;
}
::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tol) {
    // Callers pass a tolerance of 0 where both sides should follow the same computation; the
    // turned axes must then compare equal, component by component.
    float d = RotationDistance(actual, expected);
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(actual) << " is not the rotation " << Str(expected)
                                         << " (axes off by " << d << ", tolerance " << tol << ")";
}

::testing::AssertionResult IsUnit(Quaternion q, float tol = 1e-5f) {
    // Casting the first factor makes the products and the sum double, so the measured error
    // belongs to q itself and not to this check.
    double n = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    if (std::fabs(n - 1.0) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(q) << " has length " << n;
}

// Angle in degrees between two rotations, computed accurately in double (independent of Quaternion::Angle).
double RotationAngle(Quaternion a, Quaternion b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations.
    // Neither argument may be all zero, because its length is a divisor below.
    double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w;
    double na = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z + double(a.w) * a.w);
    double nb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z + double(b.w) * b.w);
    // The absolute value makes q and -q count as one rotation. Dividing by the lengths matters
    // near zero: two equal quaternions of length 1 - 5e-8 would otherwise give a cosine of 1 -
    // 1e-7 and read as about 0.05 degrees apart. The cap at 1 absorbs rounding in the division.
    double c = std::min(1.0, std::fabs(dot) / (na * nb));
    double s = std::sqrt(std::max(0.0, 1.0 - c * c));
    // With c and s both in [0, 1] the half angle lies in [0, 90], so the result lies in [0, 180].
    // Identity against a yaw of 90 gives c = s = 0.7071, a half angle of 45 and an answer of 90.
    return 2.0 * std::atan2(s, c) * 180.0 / kPi;
}

// Difference of two angles in degrees, modulo 360, in [0, 180].
double AngleGap(double a, double b) {
    // std::remainder subtracts the nearest multiple of 360, so its result lies in [-180, 180]
    // before the sign is dropped. For 10 and 350 the difference is -340, the nearest multiple is
    // -360, and the gap is 20. Comparing through this lets -5 and 355 pass as the same angle.
    return std::fabs(std::remainder(a - b, 360.0));
}

// The reference: M = Ry(y) * Rx(x) * Rz(z) with the standard rotation matrices, in double.
struct Mat3 {
    // Indexed as row, then column, and applied to column vectors, so in a product the right-hand
    // matrix acts first. Matrix4x4 stores its elements by column instead, so the two arrays cannot
    // be compared index by index.
    double m[3][3];
    Mat3 operator*(const Mat3& o) const {
        // The braces zero every element, which the += in the loop relies on.
        Mat3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
        return r;
    }
    Vector3 operator*(Vector3 v) const {
        // The double elements promote the sums to double, and each component is rounded to float
        // once, at the end.
        return {float(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z),
                float(m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z),
                float(m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z)};
    }
};
// The third column is where +z goes: (0, -s, c). At +90 degrees that is (0, -1, 0), which is why
// positive pitch points the nose down.
Mat3 Rx(double deg) {
    double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
// The third column is (s, 0, c), so +90 degrees takes +z to +x, a turn to the right. The minus
// sign sits below the diagonal here, unlike in Rx and Rz.
Mat3 Ry(double deg) {
    double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
// The first column is (c, s, 0), so +90 degrees takes +x to +y and leaves +z alone.
Mat3 Rz(double deg) {
    double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}
// The rightmost factor acts first: roll, then pitch, then yaw. Changing the order changes the
// result whenever two of the angles are nontrivial, and the Euler tests are pinned to this one.
Mat3 ReferenceEuler(double x, double y, double z) {
    return Ry(y) * Rx(x) * Rz(z);
}

// Turning a vector uses the quaternion twice as a factor, so the four sign changes cancel and the
// rotation is the same. The sign of its dot product with another quaternion does flip, which the
// interpolation tests use to tempt the code onto the longer arc.
Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// ---------------------------------------------------------------------------------------------- Mathf

TEST(MathfTest, LerpClampsT) {
    // The rows include falling ranges, where t = 0.25 from 10 to 0 gives 7.5, and an empty range,
    // where t must not matter. EXPECT_FLOAT_EQ allows 4 float steps, and steps around zero are
    // tiny, so an expected 0 has to come out as practically exact zero.
    struct Row {
        float a, b, t, expected;
    } rows[] = {
        {0, 10, 0, 0},    {0, 10, 1, 10},     {0, 10, 0.5f, 5},  {0, 10, 0.25f, 2.5f}, {0, 10, -1, 0},
        {0, 10, 2, 10},   {0, 10, -1e9f, 0},  {0, 10, 1e9f, 10}, {10, 0, 0.25f, 7.5f}, {10, 0, 3, 0},
        {-4, 4, 0.5f, 0}, {-4, -8, 0.5f, -6}, {3, 3, 0.7f, 3},   {3, 3, 5, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "Lerp(" << r.a << ", " << r.b << ", " << r.t << ")");
        EXPECT_FLOAT_EQ(Mathf::Lerp(r.a, r.b, r.t), r.expected);
    }
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, -1), -10);
}

TEST(MathfTest, InverseLerpClampsAndAnswersZeroForAnEmptyRange) {
    // The expected value is (v - a) / (b - a), clamped to [0, 1]. It holds for falling ranges too:
    // from 10 to 0 with v = 2.5 it is -7.5 / -10 = 0.75, and v = 11 lies before the start, so 0.
    // With a equal to b the divisor would be zero; the last three rows fix the answer at 0 for v
    // on, above and below the range.
    struct Row {
        float a, b, v, expected;
    } rows[] = {
        {0, 10, 5, 0.5f},  {0, 10, 0, 0},        {0, 10, 10, 1}, {0, 10, -5, 0},
        {0, 10, 15, 1},    {10, 0, 2.5f, 0.75f}, {10, 0, 11, 0}, {10, 0, -1, 1},
        {-2, 2, 1, 0.75f}, {4, 4, 4, 0},         {4, 4, 100, 0}, {4, 4, -100, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "InverseLerp(" << r.a << ", " << r.b << ", " << r.v << ")");
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(r.a, r.b, r.v), r.expected);
    }
}

TEST(MathfTest, ClampAndClamp01) {
    struct Row {
        float v, lo, hi, expected;
    } rows[] = {{5, 0, 10, 5},   {-1, 0, 10, 0},   {11, 0, 10, 10},  {0, 0, 10, 0},
                {10, 0, 10, 10}, {-7, -8, -6, -7}, {-9, -8, -6, -8}, {2, 2, 2, 2}};
    // Clamp hands back one of its three arguments unchanged, so exact equality is the right
    // comparison here.
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "Clamp(" << r.v << ", " << r.lo << ", " << r.hi << ")");
        EXPECT_EQ(Mathf::Clamp(r.v, r.lo, r.hi), r.expected);
    }
    // The extreme int values show that the answer comes from comparing; arithmetic that combined
    // them with a bound could overflow.
    struct IntRow {
        int v, lo, hi, expected;
    } ints[] = {{5, 0, 10, 5},
                {-1, 0, 10, 0},
                {11, 0, 10, 10},
                {std::numeric_limits<int>::min(), -3, 3, -3},
                {std::numeric_limits<int>::max(), -3, 3, 3}};
    for (const IntRow& r : ints) EXPECT_EQ(Mathf::Clamp(r.v, r.lo, r.hi), r.expected) << r.v;
    struct Row01 {
        float v, expected;
    } r01[] = {{-0.5f, 0},          {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.5f, 1}, {-Mathf::Infinity, 0},
               {Mathf::Infinity, 1}};
    // Infinite inputs must land on the ends as well, so the clamp cannot depend on scaling or
    // subtracting v.
    for (const Row01& r : r01) EXPECT_EQ(Mathf::Clamp01(r.v), r.expected) << r.v;
}

TEST(MathfTest, RepeatWrapsNegativeInputsIntoZeroToLength) {
    // The expected value is v minus length times the floor of v / length. For -725 and 360 the
    // floor of -2.01 is -3, giving -725 + 1080 = 355. Truncating toward zero would give -5
    // instead, outside the range.
    struct Row {
        float v, length, expected;
    } rows[] = {
        {0, 360, 0},        {10, 360, 10},   {360, 360, 0},     {370, 360, 10},   {720, 360, 0},
        {-10, 360, 350},    {-360, 360, 0},  {-370, 360, 350},  {-725, 360, 355}, {-0.5f, 1, 0.5f},
        {-0.25f, 1, 0.75f}, {2.5f, 1, 0.5f}, {-2.5f, 1, 0.5f},  {5, 5, 0},        {-5, 5, 0},
        {7, 3, 1},          {-7, 3, 2},      {1e-3f, 1, 1e-3f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "Repeat(" << r.v << ", " << r.length << ")");
        EXPECT_NEAR(Mathf::Repeat(r.v, r.length), r.expected, 1e-4f);
    }
    // Always in [0, length), and differing from v by a whole number of lengths, even for inputs so close
    // below a multiple of length that the exact wrap rounds up to length itself.
    for (float length : {1.0f, 2.5f, 360.0f}) {
        // Take -1e-8 with length 360: adding 360 gives a sum that rounds to exactly 360, since
        // floats just below 360 are about 3e-5 apart. The strict upper bound below rejects that
        // result, so the function has to bring it back into range.
        for (float v : {-1e-8f, -1e-6f, -1e-30f, -length, -3 * length - 1e-7f, 1e-8f, 3 * length, -1234.567f,
                        98765.4f, -0.0f}) {
            float r = Mathf::Repeat(v, length);
            SCOPED_TRACE(::testing::Message() << "Repeat(" << v << ", " << length << ") = " << r);
            EXPECT_GE(r, 0.0f);
            EXPECT_LT(r, length);
            // Dividing the removed part by length must give a whole number. For v = -1e-8 and
            // length 360 both an answer of 0 (about 0 turns) and one just under 360 (about -1
            // turn) satisfy this, so the test does not dictate which of the two is returned.
            double turns = (double(v) - r) / length;
            EXPECT_NEAR(turns, std::round(turns), 1e-5 * std::max(1.0, std::fabs(turns)));
        }
    }
    // The range check above cannot see this, because -0 >= 0 is true; the sign bit has to be
    // examined directly.
    EXPECT_FALSE(std::signbit(Mathf::Repeat(-0.0f, 360.0f))) << "-0 reads as 0";
}

TEST(MathfTest, PingPong) {
    // The value climbs from 0 to length and falls back, with a period of twice the length. With
    // length 2, v = 3 is one past the top and reads 1, and v = -1 is the same point of the period
    // as 3, so it also reads 1.
    struct Row {
        float v, length, expected;
    } rows[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2},  {3, 2, 1},
                {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}, {2.5f, 2, 1.5f}};
    for (const Row& r : rows) EXPECT_NEAR(Mathf::PingPong(r.v, r.length), r.expected, 1e-5f) << r.v;
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
    // A half turn is the ambiguous case and reads as +180 whichever way it is written: 0 to -180,
    // 180 to 0 and 0 to 540 all give 180. Whole turns drop out, so 720 to -1 is a raw -721 that
    // reads -1.
    struct Row {
        float a, b, expected;
    } rows[] = {
        {0, 90, 90},    {0, 270, -90}, {90, 0, -90},  {350, 10, 20},  {10, 350, -20},   {0, 180, 180},
        {0, -180, 180}, {180, 0, 180}, {0, 540, 180}, {720, -1, -1},  {-170, 170, -20}, {170, -170, 20},
        {0, 0, 0},      {45, 45, 0},   {0, 359, -1},  {0, 181, -179}, {0, 179, 179},    {-1080, 1090, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "DeltaAngle(" << r.a << ", " << r.b << ")");
        EXPECT_NEAR(Mathf::DeltaAngle(r.a, r.b), r.expected, 1e-4f);
    }
    // In (-180, 180], and a + delta is b modulo 360, including near-equal angles.
    for (float a : {0.0f, 10.0f, 10.00001f, 179.9f, 359.99f, -720.5f, 1e4f}) {
        for (float b : {0.0f, 10.0f, 10.00001f, 180.0f, -180.0f, 359.999f, 1e-6f, -1e-6f, 5000.25f}) {
            float d = Mathf::DeltaAngle(a, b);
            SCOPED_TRACE(::testing::Message() << "DeltaAngle(" << a << ", " << b << ") = " << d);
            EXPECT_GT(d, -180.0f);
            EXPECT_LE(d, 180.0f);
            // The tolerance has to cover the coarsest input: near 1e4 neighbouring floats are
            // about 0.001 apart. AngleGap ignores whole turns, since a + delta may differ from b
            // by a multiple of 360.
            EXPECT_NEAR(AngleGap(double(a) + d, b), 0.0, 2e-3);
        }
    }
}

TEST(MathfTest, LerpAngleAndMoveTowardsAngleGoTheShortWay) {
    // From 350 to 10 the short turn is +20, so halfway is 360, which AngleGap accepts as 0. The
    // checks in this test fix the direction and not the range in which the answer is written.
    EXPECT_NEAR(AngleGap(Mathf::LerpAngle(350, 10, 0.5f), 0), 0, 1e-4);
    EXPECT_NEAR(AngleGap(Mathf::LerpAngle(10, 350, 0.25f), 5), 0, 1e-4);
    EXPECT_NEAR(AngleGap(Mathf::LerpAngle(10, 350, 2.0f), 350), 0, 1e-4) << "t clamps";
    EXPECT_NEAR(AngleGap(Mathf::LerpAngle(10, 350, -1.0f), 10), 0, 1e-4) << "t clamps";
    // The step is limited by the short turn. From 350 to 10 the gap is 20, so a step of 30 stops
    // at 10, while from 0 to 270 the gap is -90 and a step of 45 gives -45 rather than +45.
    struct Row {
        float current, target, maxDelta, expected;
    } rows[] = {{350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 90, 90, 90}, {0, 270, 45, -45}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "MoveTowardsAngle(" << r.current << ", " << r.target << ", " << r.maxDelta << ")");
        EXPECT_NEAR(AngleGap(Mathf::MoveTowardsAngle(r.current, r.target, r.maxDelta), r.expected), 0, 1e-4);
    }
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    // maxDelta is a size, and the direction comes from the target: from 10 to 0 a step of 3 gives
    // 7. A step of 0 stays put, and one larger than the gap lands on the target.
    struct Row {
        float current, target, maxDelta, expected;
    } rows[] = {
        {0, 10, 3, 3}, {0, 10, 10, 10},      {0, 10, 20, 10},        {10, 0, 3, 7}, {10, 0, 30, 0},
        {5, 5, 1, 5},  {-5, 5, 2.5f, -2.5f}, {0, -1, 0.25f, -0.25f}, {0, 10, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "MoveTowards(" << r.current << ", " << r.target << ", " << r.maxDelta << ")");
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(r.current, r.target, r.maxDelta), r.expected);
    }
    // Stepping repeatedly lands exactly on the target and stays there.
    float v = 0.0f;
    // The step 0.3 does not divide 1, so the values run about 0.3, 0.6, 0.9 and then 1 on the
    // fourth step. The remaining sixteen calls show that it rests there without swinging round the
    // target.
    for (int i = 0; i < 20; ++i) {
        v = Mathf::MoveTowards(v, 1.0f, 0.3f);
        EXPECT_LE(v, 1.0f);
    }
    // Exact equality needs the last step to return the target itself; adding up rounded steps of
    // 0.3 would not guarantee it.
    EXPECT_EQ(v, 1.0f);
}

TEST(MathfTest, RoundGoesHalfToEven) {
    // The decimal ties are values that binary holds exactly, so they are real ties: 0.125 * 100 is
    // 12.5 and goes to the even 12, giving 0.12, while 0.375 * 100 is 37.5 and goes to 38. A value
    // such as 0.15 is already off the tie when stored and would test nothing. Negative zero passes
    // where 0 is expected.
    struct Row {
        float v;
        int digits;
        float expected;
    } rows[] = {
        {2.5f, 0, 2},
        {3.5f, 0, 4},
        {0.5f, 0, 0},
        {1.5f, 0, 2},
        {-0.5f, 0, 0},
        {-2.5f, 0, -2},
        {-3.5f, 0, -4},
        {2.4f, 0, 2},
        {2.6f, 0, 3},
        {-2.6f, 0, -3},
        {0.125f, 2, 0.12f},
        {0.375f, 2, 0.38f},
        {-0.125f, 2, -0.12f},
        {0.625f, 2, 0.62f},
        {1.25f, 1, 1.2f},
        {1.75f, 1, 1.8f},
        {1.23456f, 3, 1.235f},
        {1.2341f, 3, 1.234f},
        {12345.678f, 1, 12345.7f},
        {0.0f, 3, 0.0f},
        {7.0f, 2, 7.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "Round(" << r.v << ", " << r.digits << ")");
        EXPECT_FLOAT_EQ(Mathf::Round(r.v, r.digits), r.expected);
    }
    EXPECT_FLOAT_EQ(Mathf::Round(2.5f), 2.0f) << "digits default to 0";
    struct IntRow {
        float v;
        int expected;
    } ints[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {0.49f, 0}, {0.51f, 1}, {-7.2f, -7}};
    for (const IntRow& r : ints) EXPECT_EQ(Mathf::RoundToInt(r.v), r.expected) << r.v;
    // Negative inputs separate floor and ceil from a plain cast, which truncates toward zero: -0.5
    // must floor to -1, yet its ceiling is 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.999f), 1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.001f), 2);
}

TEST(MathfTest, EpsilonIsTheSmallestPositiveFloat) {
    // This is the smallest denormal, about 1.4e-45, and not std::numeric_limits<float>::epsilon(),
    // which is about 1.2e-7. Adding it to an ordinary number such as 1 changes nothing, so it
    // suits tests against zero rather than relative tolerances.
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon, std::nextafter(0.0f, 1.0f));
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    // The product lies exactly halfway between 0 and Epsilon, and rounding to even picks 0. The
    // volatile store makes sure the value compared has been reduced to a float.
    volatile float half = Mathf::Epsilon * 0.5f;  // nothing positive lies below it
    EXPECT_EQ(half, 0.0f);
}

TEST(MathfTest, ConstantsSignAndApproximately) {
    EXPECT_NEAR(Mathf::PI, kPi, 1e-6);
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, Mathf::PI, 1e-6f);
    EXPECT_NEAR(Mathf::Rad2Deg * Mathf::PI, 180.0f, 1e-4f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    // Zero counts as positive, so Sign returns 1 or -1 for these inputs and a product with it does
    // not vanish at 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // The allowed gap grows with the operands: 0.5 is accepted at a million, a relative gap of
    // 5e-7, while 0.001 is refused next to 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-3f));
}

// --------------------------------------------------------------------------------------------- Vectors

TEST(MathVectorTest, LerpClampsT) {
    // The expected column is the clamped t, and the same fraction serves for the three vector
    // types. For t = 2 it is 1, so the Vector2 must stop at its end point (4, -10). The y of the
    // Vector4 is equal at both ends and must stay 1 throughout.
    struct Row {
        float t, expected;  // fraction of the way actually travelled
    } rows[] = {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}, {2, 1}, {1e9f, 1}, {-1e9f, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "t = " << r.t);
        Vector2 v2 = Vector2::Lerp({0, 10}, {4, -10}, r.t);
        EXPECT_FLOAT_EQ(v2.x, 4 * r.expected);
        EXPECT_FLOAT_EQ(v2.y, 10 - 20 * r.expected);
        EXPECT_TRUE(VecNear(Vector3::Lerp({0, 10, -2}, {4, -10, 2}, r.t),
                            {4 * r.expected, 10 - 20 * r.expected, -2 + 4 * r.expected}, 1e-5f));
        Vector4 v4 = Vector4::Lerp({0, 1, 2, 3}, {8, 1, -2, 7}, r.t);
        EXPECT_FLOAT_EQ(v4.x, 8 * r.expected);
        EXPECT_FLOAT_EQ(v4.y, 1);
        EXPECT_FLOAT_EQ(v4.z, 2 - 4 * r.expected);
        EXPECT_FLOAT_EQ(v4.w, 3 + 4 * r.expected);
    }
    EXPECT_TRUE(VecNear(Vector3::LerpUnclamped({0, 0, 0}, {1, 2, 3}, 2), {2, 4, 6}, 1e-6f));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {1, 2}, -1), Vector2(-1, -2));
}

TEST(MathVectorTest, AxesAreLeftHandedWithYUpZForward) {
    // The three cyclic products tie the named axes together, and the fourth shows that swapping
    // the operands flips the sign. Code that builds a basis from cross products depends on this
    // order; reversing the operands would point an axis backwards.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
    EXPECT_EQ(Vector3::left(), -Vector3::right());
    EXPECT_EQ(Vector3::down(), -Vector3::up());
    EXPECT_EQ(Vector3::back(), -Vector3::forward());
}

TEST(MathVectorTest, BasicOperations) {
    EXPECT_FLOAT_EQ((Vector3{3, 4, 12}).magnitude(), 13);
    EXPECT_FLOAT_EQ((Vector3{3, 4, 12}).sqrMagnitude(), 169);
    EXPECT_TRUE(VecNear((Vector3{0, 0, 5}).normalized(), {0, 0, 1}, 1e-6f));
    // A zero vector has no direction, and dividing by its length would yield NaN, so normalized()
    // must answer zero. The Vector2 check below sets the same rule.
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_FLOAT_EQ((Vector2{3, 4}).magnitude(), 5);
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5);
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, -3}, {2, -5, 3}), Vector3(1, -5, -3));
    EXPECT_EQ(Vector3::Max({1, 5, -3}, {2, -5, 3}), Vector3(2, 5, 3));
    EXPECT_TRUE(VecNear(Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}, 1e-6f));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 0}, 5), Vector3(0, 3, 0));
    // The normal has length 2 on purpose. The part to remove is normal * dot / squared length,
    // here (0, 2, 0) * 4 / 4. Leaving out the division would give (1, -6, 3) instead of (1, 0, 3).
    EXPECT_TRUE(VecNear(Vector3::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}, 1e-6f));
    EXPECT_TRUE(VecNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4}, 1e-6f));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 40), Vector3(0, 0, 10));
    Vector3 v{1, 2, 3};
    v[1] = 7;
    EXPECT_EQ(v, Vector3(1, 7, 3));
    EXPECT_EQ(v[2], 3);
    // The lengths must cancel out: (1, 0, 0) against (-2, 0, 0) is still 180. In the fifth row the
    // dot product is -3 and the lengths are 3 and 1.414, so the cosine is -0.707 and the angle
    // 135. A zero vector is defined to give 0 rather than NaN.
    struct Row {
        Vector3 a, b;
        float degrees;
    } angles[] = {{{1, 0, 0}, {0, 1, 0}, 90}, {{1, 0, 0}, {1, 0, 0}, 0},    {{1, 0, 0}, {-2, 0, 0}, 180},
                  {{1, 0, 0}, {1, 1, 0}, 45}, {{0, 0, 3}, {0, 1, -1}, 135}, {{0, 0, 0}, {1, 0, 0}, 0}};
    for (const Row& r : angles)
        EXPECT_NEAR(Vector3::Angle(r.a, r.b), r.degrees, 1e-3f) << Str(r.a) << Str(r.b);
}

TEST(MathColorTest, LerpClampsT) {
    // The channels differ deliberately: red and alpha rise, green is constant and blue falls, so a
    // mixed-up channel shows at once.
    Color a{0, 0.5f, 1, 0}, b{1, 0.5f, 0, 1};
    struct Row {
        float t, expected;
    } rows[] = {{-2, 0}, {0, 0}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1, 1}, {3, 1}};
    for (const Row& r : rows) {
        Color c = Color::Lerp(a, b, r.t);
        SCOPED_TRACE(::testing::Message() << "t = " << r.t);
        EXPECT_FLOAT_EQ(c.r, r.expected);
        EXPECT_FLOAT_EQ(c.g, 0.5f);
        EXPECT_FLOAT_EQ(c.b, 1 - r.expected);
        EXPECT_FLOAT_EQ(c.a, r.expected);
    }
    // The unclamped form extrapolates beyond the usual 0 to 1 range of a channel and must not cut
    // the result back.
    EXPECT_FLOAT_EQ(Color::LerpUnclamped(a, b, 2).r, 2);
}

TEST(MathColorTest, BytesAlphaAndHsv) {
    // Bytes map to v / 255, so 51 becomes 0.2. With three arguments alpha is opaque; the
    // four-argument call below sets it to 0.
    Color c = Color::FromBytes(255, 0, 51);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_FLOAT_EQ(Color::FromBytes(0, 0, 0, 0).a, 0);
    EXPECT_EQ(Color::red().WithAlpha(0.25f), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(Color::white() * Color::gray(), Color::gray());
    // Hue is a fraction of a full turn, so green is 1/3. For the last row the spread is 0.8 * 0.5
    // = 0.4 and the lowest channel is 0.8 - 0.4 = 0.4. Hue 0.25 is 1.5 sixths, halfway from yellow
    // to green, so red is 0.4 + 0.4 * 0.5 = 0.6.
    struct Row {
        float h, s, v;
        Color rgb;
    } rows[] = {{0, 1, 1, {1, 0, 0}},
                {1.0f / 3, 1, 1, {0, 1, 0}},
                {2.0f / 3, 1, 1, {0, 0, 1}},
                {1.0f / 6, 1, 1, {1, 1, 0}},
                {0.5f, 1, 1, {0, 1, 1}},
                {5.0f / 6, 1, 1, {1, 0, 1}},
                {0, 0, 0.5f, {0.5f, 0.5f, 0.5f}},
                {0, 0, 0, {0, 0, 0}},
                {0.25f, 0.5f, 0.8f, {0.6f, 0.8f, 0.4f}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "hsv " << r.h << " " << r.s << " " << r.v);
        Color c2 = Color::HSVToRGB(r.h, r.s, r.v);
        EXPECT_NEAR(c2.r, r.rgb.r, 1e-5f);
        EXPECT_NEAR(c2.g, r.rgb.g, 1e-5f);
        EXPECT_NEAR(c2.b, r.rgb.b, 1e-5f);
        EXPECT_FLOAT_EQ(c2.a, 1);
        float h, s, v;
        Color::RGBToHSV(r.rgb, h, s, v);
        // A grey has no hue and black has neither hue nor a meaningful saturation, so the hue is
        // compared for coloured rows alone. Going through degrees lets a hue near 1 match one near
        // 0.
        if (r.s > 0 && r.v > 0) {
            EXPECT_NEAR(AngleGap(h * 360.0, r.h * 360.0), 0, 1e-3);
        }
        EXPECT_NEAR(s, r.s, 1e-5f);
        EXPECT_NEAR(v, r.v, 1e-5f);
    }
    Color wrapped = Color::HSVToRGB(1.0f, 1, 1);  // hue 1 is hue 0
    EXPECT_NEAR(wrapped.r, 1, 1e-6f);
    EXPECT_NEAR(wrapped.g, 0, 1e-6f);
}

// ------------------------------------------------------------------------------------------ Quaternion

TEST(MathQuaternionTest, EulerYawsRightPitchesNoseDownAndRolls) {
    // The rows that combine angles fix the order. For Euler(90, 90, 90) on +x, roll takes it to
    // +y, pitch takes that to +z and yaw takes that to +x, back where it began. In another order
    // it would end elsewhere.
    struct Row {
        Vector3 euler, in, out;
    } rows[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right: +z to +x
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // positive pitch is nose down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll: +x to +y
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{-90, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, -90}, {1, 0, 0}, {0, -1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
        {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}},
        {{0, 90, 0}, {0, 1, 0}, {0, 1, 0}},
        {{90, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {{0, 0, 90}, {0, 0, 1}, {0, 0, 1}},
        {{0, 450, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -270, 0}, {0, 0, 1}, {1, 0, 0}},
        // Order z, then x, then y: roll first keeps the nose on +z, pitch then dips it, yaw turns it.
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        {{45, 90, 0}, {0, 0, 1}, {0.70710678f, -0.70710678f, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("Euler" + Str(r.euler) + " * " + Str(r.in));
        Quaternion q = Quaternion::Euler(r.euler.x, r.euler.y, r.euler.z);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VecNear(q * r.in, r.out, 1e-6f));
        EXPECT_TRUE(VecNear(Quaternion::Euler(r.euler) * r.in, r.out, 1e-6f)) << "the Vector3 overload";
    }
}

TEST(MathQuaternionTest, EulerIsRyRxRzWithStandardMatrices) {
    // The list mixes ordinary angles with the poles at 90, -90 and 270, a value close to a pole,
    // half turns and one beyond a full turn. Three nested loops over 15 values give 3375
    // combinations.
    const float values[] = {0, 10, -10, 33.3f, 45, -60, 89.9f, 90, -90, 120, -135, 179, 180, 270, 400};
    for (float x : values)
        for (float y : values)
            for (float z : values) {
                SCOPED_TRACE(::testing::Message() << "Euler(" << x << ", " << y << ", " << z << ")");
                Quaternion q = Quaternion::Euler(x, y, z);
                Mat3 m = ReferenceEuler(x, y, z);
                // The skewed fourth vector has a share in each axis, so it exercises the sum of
                // the columns as well as each column alone. ASSERT ends the test at the first
                // mismatch, which avoids thousands of repeats of one mistake.
                for (Vector3 v :
                     {Vector3::right(), Vector3::up(), Vector3::forward(), Vector3{0.3f, -0.5f, 0.8f}})
                    ASSERT_TRUE(VecNear(q * v, m * v, 2e-6f)) << "turning " << Str(v);
                // Checks quaternion multiplication along with Euler: the product of the
                // single-axis turns, written in the order of the matrices, must be the same
                // rotation.
                ASSERT_TRUE(SameRotation(
                    q, Quaternion::Euler(0, y, 0) * Quaternion::Euler(x, 0, 0) * Quaternion::Euler(0, 0, z),
                    2e-6f));
            }
}

TEST(MathQuaternionTest, YawAndPitchSignsOnTheFlightDirection) {
    struct Row {
        float pitch, yaw;
    } rows[] = {{0, 30},    {0, -30},  {30, 0},    {-30, 0},  {20, 45},
                {-20, -45}, {10, 170}, {-70, 250}, {60, -100}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "pitch " << r.pitch << " yaw " << r.yaw);
        Vector3 f = Quaternion::Euler(r.pitch, r.yaw, 0) * Vector3::forward();
        // The expected nose direction follows from the matrices. Pitch takes +z to (0, -sin p, cos
        // p), then yaw spreads the cos p part over x and z as sin y and cos y.
        double p = r.pitch * kPi / 180, y = r.yaw * kPi / 180;
        EXPECT_TRUE(VecNear(
            f, {float(std::sin(y) * std::cos(p)), float(-std::sin(p)), float(std::cos(y) * std::cos(p))},
            2e-6f));
        // The sign test holds for yaws between 0 and 180, where the sine is positive. The row with
        // yaw 250 points left although its yaw is positive, so it is excluded. The pitches stay
        // within 90 degrees of level, which keeps cos p positive.
        if (r.yaw > 0 && r.yaw < 180) {
            EXPECT_GT(f.x, 0) << "positive yaw turns right";
        }
        if (r.yaw < 0 && r.yaw > -180) {
            EXPECT_LT(f.x, 0);
        }
        if (r.pitch > 0) {
            EXPECT_LT(f.y, 0) << "positive pitch is nose down";
        }
        if (r.pitch < 0) {
            EXPECT_GT(f.y, 0);
        }
        // Roll never moves the nose.
        EXPECT_TRUE(VecNear(Quaternion::Euler(r.pitch, r.yaw, 77) * Vector3::forward(), f, 2e-6f));
    }
}

TEST(MathQuaternionTest, EulerAnglesReadEachAngleInZeroTo360) {
    // In these rows pitch stays within 90 degrees of level, so the reading is the input with each
    // angle wrapped on its own: -10 reads 350 and 400 reads 40. Past the poles that no longer
    // holds, which the round-trip test covers.
    struct Row {
        Vector3 in, expected;
    } rows[] = {
        {{-10, 0, 0}, {350, 0, 0}},   {{0, -90, 0}, {0, 270, 0}},         {{0, 0, -30}, {0, 0, 330}},
        {{0, 0, 0}, {0, 0, 0}},       {{0, 360, 0}, {0, 0, 0}},           {{0, 720, -360}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}}, {{-45, -45, -45}, {315, 315, 315}}, {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, 180}, {0, 0, 180}},   {{0, -180, 0}, {0, 180, 0}},        {{30, 400, 0}, {30, 40, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("Euler" + Str(r.in));
        Vector3 e = Quaternion::Euler(r.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // The range is checked apart from the value because AngleGap would accept 360 or -10
            // as readily as 0 or 350.
            EXPECT_GE(e[i], 0.0f) << Str(e);
            EXPECT_LT(e[i], 360.0f) << Str(e);
            EXPECT_NEAR(AngleGap(e[i], r.expected[i]), 0.0, 2e-4) << Str(e);
        }
    }
    Vector3 e = Quaternion::Euler(-10, 0, 0).eulerAngles();
    EXPECT_NEAR(e.x, 350.0f, 1e-4f);
    Vector3 zero = Quaternion::identity().eulerAngles();
    EXPECT_EQ(zero, Vector3(0, 0, 0)) << Str(zero) << ": exactly zero, never 360 or -0";
    EXPECT_FALSE(std::signbit(zero.x) || std::signbit(zero.y) || std::signbit(zero.z));
    // A rotation a hair below zero reads as just under 360 or as 0, never as 360.
    for (float tiny : {-1e-3f, -1e-5f, -1e-7f}) {
        // Floats just below 360 are about 3e-5 apart, so 360 - 1e-5 and 360 - 1e-7 both round to
        // 360. Wrapping by adding 360 is therefore not enough for these inputs; a reading that
        // rounds up has to become 0. For -1e-3 the answer 359.999 can be represented.
        for (Vector3 in : {Vector3{tiny, 0, 0}, Vector3{0, tiny, 0}, Vector3{0, 0, tiny}}) {
            Vector3 t = Quaternion::Euler(in).eulerAngles();
            for (int i = 0; i < 3; ++i) {
                EXPECT_GE(t[i], 0.0f) << Str(in) << " -> " << Str(t);
                EXPECT_LT(t[i], 360.0f) << Str(in) << " -> " << Str(t);
            }
        }
    }
}

TEST(MathQuaternionTest, EulerRoundTripsAsRotationsAndAsAngles) {
    // The kind selects the tolerance for yaw and roll below, and kLock also demands a roll of
    // exactly 0.
    enum Kind { kRegular, kNearLock, kLock };
    struct Row {
        Vector3 in;
        Kind kind;
        // Past the pole, pitch p reads as 180 - p with half a turn added to yaw and roll, so (120,
        // 30, 40) becomes (60, 210, 220). At a pole the two turns merge: (90, 30, 20) reads yaw 30
        // - 20 = 10, and (-90, 30, 20) reads yaw 30 + 20 = 50 with pitch written as 270.
        Vector3 expected;  // the canonical reading: pitch in [-90, 90], roll folded into yaw at the poles
    } rows[] = {
        {{0, 0, 0}, kRegular, {0, 0, 0}},
        {{10, 20, 30}, kRegular, {10, 20, 30}},
        {{-10, 0, 0}, kRegular, {350, 0, 0}},
        {{45, -30, 60}, kRegular, {45, 330, 60}},
        {{-45, 135, -150}, kRegular, {315, 135, 210}},
        {{80, 170, -100}, kRegular, {80, 170, 260}},
        {{-80, -170, 100}, kRegular, {280, 190, 100}},
        {{89, 10, 20}, kRegular, {89, 10, 20}},
        {{-89, 10, 20}, kRegular, {271, 10, 20}},
        {{5, 359, 1}, kRegular, {5, 359, 1}},
        {{0.01f, 0.02f, 0.03f}, kRegular, {0.01f, 0.02f, 0.03f}},
        // Pitch past the pole reads as the equivalent rotation with yaw and roll half a turn round.
        {{120, 30, 40}, kRegular, {60, 210, 220}},
        {{-150, 10, 0}, kRegular, {330, 190, 180}},
        {{180, 0, 0}, kRegular, {0, 180, 180}},
        // Near the poles the rotation must still come back exactly; each angle is ill-conditioned there.
        {{89.9f, 30, 20}, kNearLock, {89.9f, 30, 20}},
        {{89.99f, 30, 20}, kNearLock, {89.99f, 30, 20}},
        {{89.8f, 0, 45}, kNearLock, {89.8f, 0, 45}},
        {{-89.9f, 10, 60}, kNearLock, {270.1f, 10, 60}},
        {{-89.99f, 200, -70}, kNearLock, {270.01f, 200, 290}},
        // Gimbal lock: only yaw - roll (nose down) or yaw + roll (nose up) is defined; roll reads 0.
        {{90, 0, 0}, kLock, {90, 0, 0}},
        {{90, 30, 20}, kLock, {90, 10, 0}},
        {{90, 0, 90}, kLock, {90, 270, 0}},
        {{90, -40, 100}, kLock, {90, 220, 0}},
        {{-90, 0, 0}, kLock, {270, 0, 0}},
        {{-90, 30, 20}, kLock, {270, 50, 0}},
        {{-90, 170, 100}, kLock, {270, 270, 0}},
        {{270, 30, 20}, kLock, {270, 50, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("Euler" + Str(r.in));
        Quaternion q = Quaternion::Euler(r.in);
        Vector3 e = q.eulerAngles();
        SCOPED_TRACE("reads " + Str(e));
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-5f)) << "as a rotation";
        // Compares with the table as well, which also proves the table row itself: its expected
        // angles must describe the same rotation as its input.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(r.expected), 1e-5f));
        // Pitch is well conditioned everywhere; yaw and roll only away from the poles (near them each is
        // off by about 1e-7 / cos(pitch) radians, though their rotation is exact). At a pole they are exact
        // again because roll is folded into yaw.
        double tol = r.kind == kRegular ? 2e-4 : (r.kind == kNearLock ? 0.1 : 1e-3);
        EXPECT_NEAR(AngleGap(e.x, r.expected.x), 0.0, 2e-4) << "pitch";
        // At a pitch of 89.99 the cosine is about 1.7e-4, so an error of 1e-7 grows to about 6e-4
        // radians, or 0.03 degrees. That is why rows near the poles get 0.1 while ordinary ones
        // get 2e-4.
        for (int i = 1; i < 3; ++i) EXPECT_NEAR(AngleGap(e[i], r.expected[i]), 0.0, tol) << "angle " << i;
        if (r.kind == kLock) {
            EXPECT_EQ(e.z, 0.0f);
        }
        // Reading a reading gives the same reading.
        Vector3 again = Quaternion::Euler(e).eulerAngles();
        // The reading is already canonical, so converting it again must not move it to another set
        // of angles for the same rotation.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(AngleGap(again[i], e[i]), 0.0, tol) << "re-read angle " << i;
    }
}

TEST(MathQuaternionTest, EulerRoundTripsOverAGridIncludingThePoles) {
    std::vector<float> pitches;
    // The step 7.5 is exact in binary, so the sum does not drift and the grid hits -90 and 90
    // exactly. The values added next crowd both sides of each pole, where a switch between the
    // ordinary and the gimbal-lock reading could lose accuracy.
    for (float x = -180; x <= 180; x += 7.5f) pitches.push_back(x);
    for (float x :
         {89.5f, 89.75f, 89.9f, 89.95f, 89.99f, 89.999f, 89.9999f, 90.0001f, 90.001f, 90.01f, 90.1f, 90.5f})
        for (float sign : {1.0f, -1.0f}) pitches.push_back(sign * x);
    // The loops keep the largest error and its input, and the one check after them reports the
    // worst case of the whole grid instead of the first to exceed the limit.
    float worst = 0;
    Vector3 worstIn;
    for (float x : pitches)
        for (float y = -180; y <= 180; y += 15)
            for (float z = -180; z <= 180; z += 15) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.eulerAngles();
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(e[i], 0.0f) << Str({x, y, z}) << " -> " << Str(e);
                    ASSERT_LT(e[i], 360.0f) << Str({x, y, z}) << " -> " << Str(e);
                }
                // Since readings lie in [0, 360), a pitch from -90 up to 0 appears as 270 to 360.
                // A value between 90 and 270 would be the other, non-canonical description of the
                // same rotation.
                ASSERT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << "pitch reads in [-90, 90]: " << Str(e);
                // Compares rotations, not angles, because yaw and roll may legitimately differ
                // from the input past a pole or at one.
                float d = RotationDistance(Quaternion::Euler(e), q);
                if (d > worst) worst = d, worstIn = {x, y, z};
            }
    EXPECT_LT(worst, 1e-5f) << "worst round trip at Euler" << Str(worstIn);
}

TEST(MathQuaternionTest, AngleAxis) {
    // A third of a turn about (1, 1, 1) cycles the axes, +x to +y to +z, which tests an axis that
    // is neither unit nor aligned. A full turn may come out as the negative of identity, so the
    // rows compare turned vectors and not components.
    struct Row {
        float angle;
        Vector3 axis, in, out;
    } rows[] = {
        {90, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {90, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {90, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {-90, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {180, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}},
        {90, {0, 5, 0}, {0, 0, 1}, {1, 0, 0}},  // axis need not be unit
        {120, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {360, {0, 1, 0}, {1, 2, 3}, {1, 2, 3}},
        {0, {0, 1, 0}, {1, 2, 3}, {1, 2, 3}},
        {37, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},  // no axis: identity
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "AngleAxis(" << r.angle << ", " << Str(r.axis) << ")");
        Quaternion q = Quaternion::AngleAxis(r.angle, r.axis);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VecNear(q * r.in, r.out, 2e-6f));
    }
    // The same rotations as the matching single-axis Euler angles, and a turn about an arbitrary axis keeps
    // the axis and turns the perpendicular by the angle.
    for (float a : {-170.0f, -45.0f, 0.0f, 12.5f, 90.0f, 179.0f}) {
        SCOPED_TRACE(::testing::Message() << "angle " << a);
        EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(a, Vector3::up()), Quaternion::Euler(0, a, 0), 2e-6f));
        EXPECT_TRUE(
            SameRotation(Quaternion::AngleAxis(a, Vector3::right()), Quaternion::Euler(a, 0, 0), 2e-6f));
        EXPECT_TRUE(
            SameRotation(Quaternion::AngleAxis(a, Vector3::forward()), Quaternion::Euler(0, 0, a), 2e-6f));
        Vector3 axis = Vector3{1, -2, 0.5f}.normalized();
        // The axis is not parallel to up, so the cross product is nonzero and can be normalised.
        // Changing the axis to a vertical one would leave no perpendicular here.
        Vector3 perp = Vector3::Cross(axis, Vector3::up()).normalized();
        Quaternion q = Quaternion::AngleAxis(a, axis);
        EXPECT_TRUE(VecNear(q * axis, axis, 2e-6f));
        // Vector3::Angle has no sign, so this compares with the size of a and cannot tell a left
        // turn from a right one. The dot product below settles the direction.
        EXPECT_NEAR(Vector3::Angle(perp, q * perp), std::fabs(a), 2e-2f);
        // Left-handed: a positive turn about the axis takes perp toward axis x perp.
        if (a > 0) {
            // The turned vector has a component of sin(a) along axis x perp, which is positive for
            // angles between 0 and 180; 12.5 degrees gives about 0.22.
            EXPECT_GT(Vector3::Dot(q * perp, Vector3::Cross(axis, perp)), 0.0f);
        }
    }
}

TEST(MathQuaternionTest, LookRotation) {
    // Up is a hint: the part of it along forward is dropped. For forward (0, 0, 1) and up (0, 1,
    // 1) what remains is (0, 1, 0), hence identity. With up (1, 0, 0) the top must point right,
    // and since positive roll carries +y toward -x, that is a roll of -90.
    struct Row {
        Vector3 forward, up;
        Quaternion expected;
    } rows[] = {
        {{0, 0, 1}, {0, 1, 0}, Quaternion::identity()},
        {{0, 0, 7}, {0, 3, 0}, Quaternion::identity()},  // lengths do not matter
        {{1, 0, 0}, {0, 1, 0}, Quaternion::Euler(0, 90, 0)},
        {{-1, 0, 0}, {0, 1, 0}, Quaternion::Euler(0, -90, 0)},
        {{0, 0, -1}, {0, 1, 0}, Quaternion::Euler(0, 180, 0)},
        {{0, -1, 1}, {0, 1, 0}, Quaternion::Euler(45, 0, 0)},
        {{1, 1, 0}, {0, 1, 0}, Quaternion::Euler(-45, 90, 0)},
        {{0, 0, 1}, {1, 0, 0}, Quaternion::Euler(0, 0, -90)},  // up to the right: rolled
        {{0, 0, 1}, {0, -1, 0}, Quaternion::Euler(0, 0, 180)},
        {{0, 0, 1}, {1, 1, 0}, Quaternion::Euler(0, 0, -45)},
        {{0, 0, 1}, {0, 1, 1}, Quaternion::identity()},  // up need not be perpendicular
        {{1, 0, 0}, {0, 0, 1}, Quaternion::Euler(0, 90, 90)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("LookRotation(" + Str(r.forward) + ", " + Str(r.up) + ")");
        Quaternion q = Quaternion::LookRotation(r.forward, r.up);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(SameRotation(q, r.expected, 2e-6f));
        EXPECT_TRUE(VecNear(q * Vector3::forward(), r.forward.normalized(), 2e-6f));
        // The three checks that follow fix the up direction without using the expected quaternion:
        // perpendicular to forward, in the plane of forward and the hint, and on the side of the
        // hint. Without the last one an upside-down result would pass.
        Vector3 upOut = q * Vector3::up();
        EXPECT_NEAR(Vector3::Dot(upOut, r.forward.normalized()), 0.0f, 2e-6f)
            << "up is perpendicular to forward";
        EXPECT_NEAR(Vector3::Dot(upOut, Vector3::Cross(r.forward, r.up).normalized()), 0.0f, 2e-6f)
            << "up stays in the plane of forward and the wanted up";
        EXPECT_GT(Vector3::Dot(upOut, r.up), 0.0f) << "and on the wanted side";
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({3, -2, 5}),
                             Quaternion::LookRotation({3, -2, 5}, Vector3::up()), 0.0f))
        << "up defaults to +y";
}

TEST(MathQuaternionTest, LookRotationWithUpParallelToForwardTakesTheShortestTurn) {
    // When up is parallel to forward or zero, their cross product is zero and gives no right axis,
    // so roll has to be settled by another rule. The rows cover both signs, differing lengths and
    // a missing up. For a forward of -z many half turns are equally short, and the table picks the
    // one about +y.
    struct Row {
        Vector3 forward, up;
        Quaternion expected;
    } rows[] = {
        {{0, 1, 0}, {0, 1, 0}, Quaternion::Euler(-90, 0, 0)},  // straight up
        {{0, -1, 0}, {0, 1, 0}, Quaternion::Euler(90, 0, 0)},  // straight down
        {{0, 5, 0}, {0, 1, 0}, Quaternion::Euler(-90, 0, 0)},
        {{1, 0, 0}, {1, 0, 0}, Quaternion::Euler(0, 90, 0)},
        {{1, 0, 0}, {-2, 0, 0}, Quaternion::Euler(0, 90, 0)},
        {{0, 0, 1}, {0, 0, 1}, Quaternion::identity()},
        {{0, 0, -1}, {0, 0, 1}, Quaternion::Euler(0, 180, 0)},
        {{1, 1, 1}, {2, 2, 2}, Quaternion::FromToRotation(Vector3::forward(), {1, 1, 1})},
        {{0, 1, 0}, {0, 0, 0}, Quaternion::Euler(-90, 0, 0)},  // no up at all
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("LookRotation(" + Str(r.forward) + ", " + Str(r.up) + ")");
        Quaternion q = Quaternion::LookRotation(r.forward, r.up);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VecNear(q * Vector3::forward(), r.forward.normalized(), 2e-6f));
        EXPECT_TRUE(SameRotation(q, r.expected, 2e-6f));
        // The whole turn must be as small as the angle between +z and the wanted forward; any
        // added roll would make it larger. Straight down, for instance, allows exactly 90 degrees.
        EXPECT_NEAR(RotationAngle(q, Quaternion::identity()), Vector3::Angle(Vector3::forward(), r.forward),
                    1e-3);
    }
    // A zero forward looks nowhere: identity.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity(), 0.0f));
}

TEST(MathQuaternionTest, LerpIsNormalisedAlongTheShorterArcWithTClamped) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    // The table keeps to the ends and the middle, where a normalised blend has a simple answer by
    // symmetry. At t = 0.25 it would give a yaw near 21.6 rather than 22.5, because its speed
    // along the arc is not constant, so that point gets looser checks below.
    struct Row {
        float t;
        float yaw;
    } rows[] = {{-1, 0}, {0, 0}, {0.5f, 45}, {1, 90}, {2, 90}, {100, 90}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "t = " << r.t);
        Quaternion q = Quaternion::Lerp(a, b, r.t);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, r.yaw, 0), 2e-6f));
        // The dot product of a and -b is negative. Blending them as they stand would, at t = 0.5,
        // give a yaw of -135 instead of 45, so one side must have its sign flipped first.
        Quaternion viaNegated = Quaternion::Lerp(a, Negated(b), r.t);
        EXPECT_TRUE(IsUnit(viaNegated));
        EXPECT_TRUE(SameRotation(viaNegated, Quaternion::Euler(0, r.yaw, 0), 2e-6f))
            << "-b is the same rotation";
    }
    // Partway blends stay on the arc between the two.
    Quaternion quarter = Quaternion::Lerp(a, b, 0.25f);
    Vector3 f = quarter * Vector3::forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-6f);
    EXPECT_GT(f.x, 0.0f);
    // Shorter arc: from yaw 10 to yaw 350 goes through 0, not 180.
    Quaternion mid = Quaternion::Lerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f);
    EXPECT_TRUE(SameRotation(mid, Quaternion::identity(), 2e-6f));
    // Unnormalised inputs still give a unit result.
    EXPECT_TRUE(IsUnit(Quaternion::Lerp({0, 0, 0, 3}, {0, 2, 0, 0}, 0.3f)));
}

TEST(MathQuaternionTest, SlerpFollowsTheArcAtConstantSpeed) {
    // Equal steps of t are equal angles here: a tenth of 170 degrees is 17, and halfway from 20 to
    // 80 about one axis is 50. From yaw 10 to 350 the short arc is -20, so t = 0.25 gives 5, even
    // with the target negated. The equal and nearly equal pairs matter because the usual formula
    // divides by the sine of the angle between them, which goes to zero.
    struct Row {
        Quaternion a, b;
        float t;
        Quaternion expected;
    } rows[] = {
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.25f, Quaternion::Euler(0, 22.5f, 0)},
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f, Quaternion::Euler(0, 45, 0)},
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), -3, Quaternion::identity()},
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 4, Quaternion::Euler(0, 90, 0)},
        {Quaternion::identity(), Quaternion::Euler(0, 170, 0), 0.1f, Quaternion::Euler(0, 17, 0)},
        {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f, Quaternion::identity()},
        {Quaternion::Euler(0, 10, 0), Negated(Quaternion::Euler(0, 350, 0)), 0.25f,
         Quaternion::Euler(0, 5, 0)},
        {Quaternion::Euler(30, 0, 0), Quaternion::Euler(30, 0, 0), 0.7f, Quaternion::Euler(30, 0, 0)},
        {Quaternion::identity(), Quaternion::AngleAxis(0.01f, {0, 0, 1}), 0.5f,
         Quaternion::AngleAxis(0.005f, {0, 0, 1})},
        {Quaternion::AngleAxis(20, {1, 2, 3}), Quaternion::AngleAxis(80, {1, 2, 3}), 0.5f,
         Quaternion::AngleAxis(50, {1, 2, 3})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "Slerp(" << Str(r.a) << ", " << Str(r.b) << ", " << r.t << ")");
        Quaternion q = Quaternion::Slerp(r.a, r.b, r.t);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(SameRotation(q, r.expected, 1e-5f));
    }
}

TEST(MathQuaternionTest, RotateTowardsNeverOvershoots) {
    struct Row {
        Quaternion from, to;
        float maxDegrees;
    } rows[] = {
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 10},
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 1000},
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0},
        {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-50, 170, 5), 33},
        {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 5},  // the short way, through 0
        {Quaternion::identity(), Negated(Quaternion::Euler(0, 30, 0)), 10},
        {Quaternion::identity(), Quaternion::Euler(0, 179, 0), 60},
        {Quaternion::identity(), Quaternion::Euler(0, 1, 0), 0.5f},
        {Quaternion::identity(), Quaternion::Euler(0, 0.1f, 0), 0.03f},  // small angles stay exact
        {Quaternion::identity(), Quaternion::Euler(0.02f, 0, 0), 0.005f},
        {Quaternion::Euler(5, 5, 5), Quaternion::Euler(5, 5, 5), 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "RotateTowards(" << Str(r.from) << ", " << Str(r.to) << ", " << r.maxDegrees << ")");
        double total = RotationAngle(r.from, r.to);
        Quaternion q = Quaternion::RotateTowards(r.from, r.to, r.maxDegrees);
        EXPECT_TRUE(IsUnit(q));
        double moved = RotationAngle(r.from, q), left = RotationAngle(q, r.to);
        // The allowance has a fixed part for rounding in the quaternions and a part that grows
        // with the step. For a step of 10 it is 0.021 degrees.
        double tol = 1e-3 + 2e-3 * r.maxDegrees;  // float quaternions resolve about 1e-4 degrees
        EXPECT_LE(moved, r.maxDegrees + tol) << "a step is at most maxDegrees";
        // The step is the smaller of the limit and the remaining angle. From identity toward a yaw
        // of 90 with a limit of 10, moved is 10 and left is 80; with a limit of 1000, moved is 90
        // and left is 0.
        EXPECT_NEAR(moved, std::min<double>(r.maxDegrees, total), tol);
        EXPECT_NEAR(left, std::max<double>(0.0, total - r.maxDegrees), tol) << "no overshoot past the target";
        // Angles between rotations obey the triangle inequality, so a detour would make the two
        // parts add up to more than the total. Equality shows that the step followed the shortest
        // arc.
        EXPECT_NEAR(moved + left, total, tol) << "on the arc between them";
        if (r.maxDegrees >= total) {
            EXPECT_TRUE(SameRotation(q, r.to, 1e-6f)) << "reaches the target";
        }
    }
    // Stepping repeatedly reaches the target in ceil(total / step) steps and then stays on it.
    Quaternion from = Quaternion::Euler(20, -60, 10), to = Quaternion::Euler(-30, 100, 45);
    double total = RotationAngle(from, to);
    Quaternion q = from;
    int steps = 0;
    double previous = total;
    // The cap of 1000 keeps a step that makes no progress from hanging the test; the step count
    // checked afterwards would then fail.
    while (RotationDistance(q, to) > 1e-6f && steps < 1000) {
        q = Quaternion::RotateTowards(q, to, 7.0f);
        double left = RotationAngle(q, to);
        // The comparison is strict, so stalling or circling the target fails on the step where it
        // happens.
        EXPECT_LT(left, previous) << "every step gets closer";
        previous = left;
        ++steps;
    }
    EXPECT_EQ(steps, static_cast<int>(std::ceil(total / 7.0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(q, to, 7.0f), to, 1e-6f));
}

TEST(MathQuaternionTest, AngleBetweenRotations) {
    // A tolerance of 0 means equal rotations, including q and -q, must read exactly 0. A yaw of
    // 270 reads 90, because the angle is that of the shorter turn.
    struct Row {
        Quaternion a, b;
        float degrees, tol;
    } rows[] = {
        {Quaternion::identity(), Quaternion::identity(), 0, 0},
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 90, 1e-3f},
        {Quaternion::identity(), Quaternion::Euler(0, 180, 0), 180, 1e-3f},
        {Quaternion::identity(), Quaternion::Euler(0, 270, 0), 90, 1e-3f},
        {Quaternion::identity(), Negated(Quaternion::identity()), 0, 0},
        {Quaternion::Euler(0, 45, 0), Quaternion::Euler(0, 45, 0), 0, 0},
        {Quaternion::Euler(10, 0, 0), Quaternion::Euler(-20, 0, 0), 30, 1e-3f},
        {Quaternion::identity(), Quaternion::Euler(0, 1, 0), 1, 1e-4f},
        {Quaternion::identity(), Quaternion::Euler(0, 0.1f, 0), 0.1f, 1e-4f},
        {Quaternion::identity(), Quaternion::Euler(0, 0.01f, 0), 0.01f, 1e-5f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "Angle(" << Str(r.a) << ", " << Str(r.b) << ")");
        // The small rows need more than an arc cosine of a float dot product. For 0.01 degrees the
        // half-angle cosine is 1 - 3.8e-9, which rounds to 1 in float and would read as 0. The
        // second check swaps the operands, as the angle is symmetric.
        EXPECT_NEAR(Quaternion::Angle(r.a, r.b), r.degrees, r.tol);
        EXPECT_NEAR(Quaternion::Angle(r.b, r.a), r.degrees, r.tol);
    }
}

TEST(MathQuaternionTest, InverseUndoesTheRotation) {
    const Vector3 triples[] = {{0, 0, 0}, {10, 20, 30}, {-45, 90, 170}, {90, 30, 20}, {120, -60, 5}};
    for (Vector3 e : triples) {
        SCOPED_TRACE("Euler" + Str(e));
        Quaternion q = Quaternion::Euler(e), inv = Quaternion::Inverse(q);
        EXPECT_TRUE(IsUnit(inv));
        EXPECT_TRUE(SameRotation(q * inv, Quaternion::identity(), 2e-6f));
        EXPECT_TRUE(SameRotation(inv * q, Quaternion::identity(), 2e-6f));
        Vector3 v{0.3f, -2, 5};
        // The wider tolerance allows for the length of v, about 5.4, since rounding error grows
        // with the vector being turned.
        EXPECT_TRUE(VecNear(inv * (q * v), v, 1e-5f));
        // The inverse of Ry Rx Rz is Rz(-z) Rx(-x) Ry(-y).
        EXPECT_TRUE(SameRotation(
            inv,
            Quaternion::Euler(0, 0, -e.z) * Quaternion::Euler(-e.x, 0, 0) * Quaternion::Euler(0, -e.y, 0),
            2e-6f));
    }
}

TEST(MathQuaternionTest, ProductsComposeRightToLeft) {
    Quaternion a = Quaternion::Euler(30, 0, 0), b = Quaternion::Euler(0, 60, 0);
    for (Vector3 v : {Vector3::forward(), Vector3{1, 2, 3}}) {
        // Applying the product must equal applying its right factor first and then the left one.
        // Both orders are checked, so a reversed multiplication cannot pass.
        EXPECT_TRUE(VecNear((b * a) * v, b * (a * v), 1e-5f));
        EXPECT_TRUE(VecNear((a * b) * v, a * (b * v), 1e-5f));
    }
    // Confirms that the two orders really differ for these angles; otherwise the checks above
    // would say nothing about order.
    EXPECT_FALSE(SameRotation(a * b, b * a, 1e-3f)) << "rotations do not commute";
    EXPECT_TRUE(SameRotation(Quaternion::identity() * a, a, 0.0f));
}

TEST(MathQuaternionTest, FromToRotation) {
    // Opposite vectors are the hard rows: their cross product is zero and any perpendicular axis
    // gives a valid half turn. For these the test demands the right image and an angle of 180 but
    // no particular axis.
    struct Row {
        Vector3 from, to;
    } rows[] = {
        {{0, 0, 1}, {1, 0, 0}},      {{0, 0, 1}, {0, -1, 0}},        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, 2}, {0, 0, 5}},      {{0, 0, 1}, {0, 0, -1}},        {{1, 0, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, -1, 0}},     {{1, 2, 3}, {-1, -2, -3}},      {{1, 2, 3}, {3, -1, 0.5f}},
        {{0, 3, 0}, {0.001f, 1, 0}}, {{-4, 0.5f, 2}, {0.2f, -7, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("FromToRotation(" + Str(r.from) + ", " + Str(r.to) + ")");
        Quaternion q = Quaternion::FromToRotation(r.from, r.to);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VecNear(q * r.from.normalized(), r.to.normalized(), 2e-5f));
        double angle = Vector3::Angle(r.from, r.to);
        EXPECT_NEAR(RotationAngle(q, Quaternion::identity()), angle, 2e-2) << "the shortest turn";
        // Near 0 and 180 degrees the cross product is too small to give a reliable axis, so the
        // axis check is skipped there. The pair (0, 3, 0) and (0.001, 1, 0) is about 0.057 degrees
        // apart and is still checked.
        if (angle > 0.01 && angle < 179.99) {
            // It turns about from x to and leaves that axis alone.
            Vector3 axis = Vector3::Cross(r.from, r.to).normalized();
            EXPECT_TRUE(VecNear(q * axis, axis, 2e-5f));
        }
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                             Quaternion::Euler(0, 90, 0), 2e-6f));
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::down()),
                             Quaternion::Euler(90, 0, 0), 2e-6f));
}

// ------------------------------------------------------------------------------------------- Matrix4x4

struct TrsRow {
    // Translation, Euler angles in degrees and scale, in the order in which TRS takes them.
    Vector3 t, euler, s;
};
// Shared by the inverse test and the by-hand test. No scale component may be zero: such a matrix
// has no inverse, and the point tolerance in the inverse test divides by the smallest scale.
// Negative scales are fine and mirror the shape.
const TrsRow kTrsRows[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
    {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
    {{0, 0, 0}, {0, 0, 0}, {2, 3, 4}},
    {{-5, 10, 2}, {30, -45, 60}, {2, 0.5f, 3}},
    {{100, -200, 50}, {90, 10, 20}, {0.1f, 0.1f, 0.1f}},
    {{0.5f, 0.5f, 0.5f}, {-80, 170, -10}, {-1, 1, 1}},  // a mirror
    {{3, 0, -3}, {12, 34, 56}, {5, 0.25f, -2}},
};

TEST(MathMatrixTest, TrsThenInverseIsIdentity) {
    for (const TrsRow& r : kTrsRows) {
        SCOPED_TRACE("TRS(" + Str(r.t) + ", Euler" + Str(r.euler) + ", " + Str(r.s) + ")");
        Matrix4x4 m = Matrix4x4::TRS(r.t, Quaternion::Euler(r.euler), r.s);
        Matrix4x4 inv = m.inverse();
        // Each element of the product may be off by a few float steps of the terms it sums.
        auto check = [](const Matrix4x4& a, const Matrix4x4& b, const char* which) {
            Matrix4x4 p = a * b;
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 4; ++col) {
                    // The sum of absolute terms shows how much cancels inside an element. Where
                    // large translations meet a small scale, terms totalling 400 may have to
                    // cancel to 0, and the allowance becomes about 3.2e-4 instead of 1e-6. Both
                    // orders of the product are tested, since each cancels differently.
                    double scale = 0;
                    for (int k = 0; k < 4; ++k) scale += std::fabs(a.At(row, k) * b.At(k, col));
                    EXPECT_NEAR(p.At(row, col), row == col ? 1.0 : 0.0, 1e-6 + 8e-7 * scale)
                        << which << " at " << row << "," << col;
                }
        };
        check(m, inv, "m * inverse");
        check(inv, m, "inverse * m");
        Vector3 point{1.5f, -2, 4};
        Vector3 there = m.MultiplyPoint3x4(point);
        // The inverse divides by the scale, so it magnifies the rounding error of the transformed
        // point. A scale of 0.1 makes the allowance ten times larger.
        float tol = 1e-6f + 1e-6f * there.magnitude() /
                                std::min({std::fabs(r.s.x), std::fabs(r.s.y), std::fabs(r.s.z)});
        EXPECT_TRUE(VecNear(inv.MultiplyPoint3x4(there), point, tol));
    }
}

TEST(MathMatrixTest, MultiplyPoint3x4AgreesWithScalingRotatingAndTranslatingByHand) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.5f, -2, 4}, {-3, 7, 0.25f}};
    for (const TrsRow& r : kTrsRows) {
        Quaternion q = Quaternion::Euler(r.euler);
        Matrix4x4 m = Matrix4x4::TRS(r.t, q, r.s);
        Mat3 ref = ReferenceEuler(r.euler.x, r.euler.y, r.euler.z);
        for (Vector3 p : points) {
            SCOPED_TRACE("TRS(" + Str(r.t) + ", Euler" + Str(r.euler) + ", " + Str(r.s) + ") * " + Str(p));
            Vector3 byHand = r.t + q * Vector3::Scale(r.s, p);  // scale, then rotate, then translate
            // The same steps with the double-precision matrix in place of q. A mistake in the
            // quaternion would spoil byHand and the matrix alike and go unnoticed there, but it
            // would show here.
            Vector3 reference = r.t + ref * Vector3::Scale(r.s, p);
            EXPECT_TRUE(VecNear(m.MultiplyPoint3x4(p), byHand, 1e-4f));
            EXPECT_TRUE(VecNear(m.MultiplyPoint3x4(p), reference, 1e-4f));
            EXPECT_TRUE(VecNear(m.MultiplyPoint(p), byHand, 1e-4f)) << "no projection: the same";
            // Translation is left out because a direction or offset has no position; scale and
            // rotation still apply.
            EXPECT_TRUE(VecNear(m.MultiplyVector(p), q * Vector3::Scale(r.s, p), 1e-4f))
                << "vectors ignore t";
            // With w = 1 the last column is added once, so the general product must equal the
            // point transform, and w must come back as 1 for an affine matrix.
            Vector4 h = m * Vector4{p, 1.0f};
            EXPECT_TRUE(VecNear(h.xyz(), byHand, 1e-4f));
            EXPECT_FLOAT_EQ(h.w, 1.0f);
        }
        // TRS is T * R * S.
        Matrix4x4 composed = Matrix4x4::Translate(r.t) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(r.s);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f) << "element " << i;
    }
}

TEST(MathMatrixTest, LayoutRotationAndTranspose) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // The index is column * 4 + row, so x of the translation is element 12 and At(1, 3), which
    // takes the row first, reads element 13. Code that passes the raw array on depends on this
    // layout.
    EXPECT_EQ(t.m[12], 1.0f) << "column-major: translation in the last column";
    EXPECT_EQ(t.At(1, 3), 2.0f);
    EXPECT_EQ(t.GetColumn(3).z, 3.0f);
    EXPECT_EQ(t.GetColumn(3).w, 1.0f);
    Quaternion q = Quaternion::Euler(25, -70, 140);
    Matrix4x4 r = Matrix4x4::Rotate(q);
    // Each column of a rotation matrix is the image of one axis, which ties Rotate to the
    // quaternion without any formula for its elements.
    EXPECT_TRUE(VecNear(r.GetColumn(0).xyz(), q * Vector3::right(), 1e-6f));
    EXPECT_TRUE(VecNear(r.GetColumn(1).xyz(), q * Vector3::up(), 1e-6f));
    EXPECT_TRUE(VecNear(r.GetColumn(2).xyz(), q * Vector3::forward(), 1e-6f));
    Matrix4x4 rt = r.transpose();
    // For a pure rotation the transpose is the inverse, so the product must be identity. This
    // would not hold with the uneven scale used for m below.
    Matrix4x4 p = r * rt;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(p.At(row, col), row == col ? 1.0f : 0.0f, 1e-6f);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4});
    Matrix4x4 tt = m.transpose().transpose();
    // Transposing just moves elements, so doing it twice must restore each one exactly, with no
    // tolerance.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(tt.m[i], m.m[i]);
    Matrix4x4 id = Matrix4x4::identity();
    // The diagonal elements of a 4 by 4 array are 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(id.m[i], (i % 5 == 0) ? 1.0f : 0.0f);
}

TEST(MathMatrixTest, PerspectiveAndOrthoMapToOpenGlClipSpace) {
    const float n = 0.3f, f = 1000.0f, fov = 60.0f, aspect = 9.0f / 16.0f;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
    // In the space these projections take, points in front of the viewer have negative z, unlike
    // the engine's +z forward; near maps to -1 and far to +1. MultiplyPoint divides by w, which a
    // perspective matrix needs and MultiplyPoint3x4 is not meant to do.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -n}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -f}).z, 1.0f, 1e-4f);
    // The field of view is the full vertical angle, so half of it gives the top edge of the near
    // plane: 0.3 * tan(30) is about 0.173. The right edge is that times the aspect, about 0.097,
    // because aspect is width over height.
    float top = n * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    EXPECT_NEAR(p.MultiplyPoint({0, top, -n}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({top * aspect, 0, -n}).x, 1.0f, 1e-4f);
    // The arguments are left, right, bottom, top, near and far. Near and far are distances, so the
    // near corner lies at z = -0.1 and the far one at z = -10, and opposite corners of the box
    // must reach opposite corners of the clip cube.
    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
    EXPECT_TRUE(VecNear(o.MultiplyPoint({2, 1, -0.1f}), {1, 1, -1}, 1e-5f));
    EXPECT_TRUE(VecNear(o.MultiplyPoint({-2, -1, -10}), {-1, -1, 1}, 1e-5f));
}

}  // namespace
}  // namespace Engine
