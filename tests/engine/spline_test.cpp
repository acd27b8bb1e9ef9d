/*
 * Exercises a curve that passes through its control points and whose fraction, 0 to 1, is
 * proportional to arc length, first as a bare SplineCurve and then as a Spline component on a
 * GameObject. CurveThrough turns a point list into a rebuilt curve, and the bare-curve tests feed
 * it generated paths or short literal lists. Four named shapes go through the same parameterised
 * checks, while the other tests pin edge cases such as repeated points, empty curves and refused
 * indices. Points are set first and Rebuild follows, because edits reach the length and the
 * sampled positions only then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineCurve.h"

namespace Engine {
namespace {

// Sets the points in index order, so each call extends the list by exactly one and no gap has to
// be filled.
SplineCurve CurveThrough(const std::vector<Vector3>& points) {
    SplineCurve curve;
    for (size_t i = 0; i < points.size(); ++i) curve.SetControlPoint(static_cast<int>(i), points[i]);
    curve.Rebuild();
    return curve;
}

// `count` points evenly round a circle in the xz plane, plus the first again to close it.
std::vector<Vector3> Circle(float radius, int count) {
    std::vector<Vector3> points;
    // The bound is inclusive, so a count of 16 gives 17 points. The last is computed at a full
    // turn, not copied, so it matches the first only up to rounding.
    for (int i = 0; i <= count; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    return points;
}

// Like a level: forward along +z in uneven steps with sideways and vertical jitter.
std::vector<Vector3> ForwardPath(int count, unsigned seed) {
    // A fixed seed repeats the path from run to run, but the standard leaves the distribution's
    // algorithm open, so exact coordinates may differ between standard libraries.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> jitter(-25.0f, 25.0f), step(0.8f, 1.2f);
    std::vector<Vector3> points{{0, 0, 0}};
    float z = 0.0f;
    for (int i = 1; i < count; ++i) {
        // Each step is 48 to 72 long, so z strictly increases; the test that z never falls back
        // depends on this.
        z += 60.0f * step(rng);
        points.push_back({jitter(rng), jitter(rng), z});
    }
    return points;
}

// Sharp turns and very uneven spacing: a hard case for the arc-length table.
std::vector<Vector3> Zigzag() {
    // Neighbouring chords range from about 1.1, between (0, 0, 80) and (1, 0, 80.5), to about 145
    // for the last one, and the path doubles back on itself.
    return {{0, 0, 0}, {50, 0, 1}, {0, 0, 2}, {0, 0, 80}, {1, 0, 80.5f}, {-30, 20, 60}, {0, 0, 200}};
}

// Cumulative chord lengths over `steps` even steps of the fraction.
std::vector<double> DenseDistances(const SplineCurve& curve, int steps) {
    // Entry i is the distance travelled at fraction i / steps, so there are steps + 1 entries.
    // Summing in double keeps thousands of tiny additions from piling up float rounding.
    std::vector<double> distances{0.0};
    Vector3 previous = curve.GetPoint(0.0f);
    for (int i = 1; i <= steps; ++i) {
        Vector3 p = curve.GetPoint(static_cast<float>(i) / static_cast<float>(steps));
        distances.push_back(distances.back() + Vector3::Distance(previous, p));
        previous = p;
    }
    return distances;
}

// The name doubles as the test's suffix, so it may hold only letters, digits and underscores.
struct Shape {
    std::string name;
    std::vector<Vector3> points;
};

// GoogleTest finds this overload through Shape's namespace and prints the name in messages instead
// of the contents.
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

class SplineCurveShapes : public ::testing::TestWithParam<Shape> {};

// Uses the densely sampled polyline as a second measure of the curve: if the fraction follows arc
// length, the distance at step i must be total * i / kSteps.
TEST_P(SplineCurveShapes, FractionIsProportionalToArcLength) {
    SplineCurve curve = CurveThrough(GetParam().points);
    constexpr int kSteps = 20000;
    std::vector<double> dense = DenseDistances(curve, kSteps);
    const double total = dense.back();

    EXPECT_NEAR(curve.Length(), total, 1e-3 * total);
    for (int k = 1; k < 10; ++k) {
        // kSteps divides evenly by 10, so the index is exact: k = 3 reads entry 6000 and expects
        // 0.3 of the total.
        EXPECT_NEAR(dense[k * kSteps / 10], k / 10.0 * total, 1e-3 * total) << "at fraction " << k / 10.0;
    }
    // And between those marks too, with a tenth of that slack: no stretch runs ahead or lags.
    double worst = 0.0;
    for (int i = 0; i <= kSteps; ++i) worst = std::fmax(worst, std::fabs(dense[i] - total * i / kSteps));
    EXPECT_LT(worst, 1e-4 * total);
}

TEST_P(SplineCurveShapes, PassesThroughEveryControlPoint) {
    const std::vector<Vector3>& points = GetParam().points;
    SplineCurve curve = CurveThrough(points);
    // The ends must match exactly; interior points are only looked for among the samples below.
    EXPECT_EQ(curve.GetPoint(0.0f), points.front());
    EXPECT_EQ(curve.GetPoint(1.0f), points.back());

    constexpr int kSteps = 20000;
    std::vector<Vector3> samples;
    for (int s = 0; s <= kSteps; ++s) samples.push_back(curve.GetPoint(static_cast<float>(s) / kSteps));
    // Samples lie one spacing apart along the curve, so a point on it is at most about half of
    // that from the nearest one. The full spacing leaves room for rounding.
    const float spacing = curve.Length() / kSteps;
    for (size_t i = 0; i < points.size(); ++i) {
        float nearest = Mathf::Infinity;
        for (Vector3 sample : samples) nearest = std::fmin(nearest, Vector3::Distance(sample, points[i]));
        EXPECT_LE(nearest, spacing) << "control point " << i;
    }
}

TEST_P(SplineCurveShapes, TangentFollowsTheCurve) {
    SplineCurve curve = CurveThrough(GetParam().points);
    // Far above the spacing of floats near 1, about 6e-8, so f + h and f - h stay distinct.
    constexpr float h = 1e-4f;
    // Runs from 0.05 to about 0.927, so f + h and f - h stay inside 0 to 1 and no clamping
    // distorts the difference.
    for (float f = 0.05f; f < 1.0f; f += 0.0731f) {
        Vector3 expected = (curve.GetPoint(f + h) - curve.GetPoint(f - h)).normalized();
        Vector3 tangent = curve.GetTangent(f);
        EXPECT_NEAR(tangent.magnitude(), 1.0f, 1e-5f) << "at " << f;
        // A dot product of 0.999 allows about 2.6 degrees between the tangent and the central
        // difference.
        EXPECT_GT(Vector3::Dot(tangent, expected), 0.999f) << "at " << f;
    }
}

// TwoPoints is the smallest curve with a length: from (1, 2, 3) to (4, -2, 15) is exactly 13.
INSTANTIATE_TEST_SUITE_P(SplineCurve, SplineCurveShapes,
                         ::testing::Values(Shape{"Circle", Circle(100.0f, 16)},
                                           Shape{"ForwardPath", ForwardPath(40, 7)},
                                           Shape{"Zigzag", Zigzag()},
                                           Shape{"TwoPoints", {{1, 2, 3}, {4, -2, 15}}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return info.param.name; });

TEST(SplineCurve, CircleLengthIsNearItsCircumference) {
    SplineCurve curve = CurveThrough(Circle(100.0f, 16));
    // Sixteen cubic pieces cut each arc a little short; the reflected end tangents add their share.
    EXPECT_NEAR(curve.Length(), 2.0f * Mathf::PI * 100.0f, 0.002f * 2.0f * Mathf::PI * 100.0f);
    // Stopping below 0.95 makes 0.9 the last sample whichever way the repeated additions round.
    for (float f = 0.1f; f < 0.95f; f += 0.1f) {
        Vector3 p = curve.GetPoint(f);
        EXPECT_NEAR(std::hypot(p.x, p.z), 100.0f, 1.0f) << "at " << f;
        EXPECT_EQ(p.y, 0.0f);
    }
}

TEST(SplineCurve, FractionIsClampedToTheEnds) {
    std::vector<Vector3> points = ForwardPath(10, 3);
    SplineCurve curve = CurveThrough(points);
    EXPECT_EQ(curve.GetPoint(-0.5f), points.front());
    EXPECT_EQ(curve.GetPoint(1.5f), points.back());
    // NaN fails every ordered comparison, so a clamp has to be written to catch it; the curve must
    // answer its start.
    EXPECT_EQ(curve.GetPoint(std::numeric_limits<float>::quiet_NaN()), points.front());
    EXPECT_EQ(curve.GetTangent(2.0f), curve.GetTangent(1.0f));
}

TEST(SplineCurve, ZOnlyGrowsAlongAForwardPath) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SplineCurve curve = CurveThrough(ForwardPath(60, seed));
        float previous = curve.GetPoint(0.0f).z;
        for (int i = 1; i <= 5000; ++i) {
            float z = curve.GetPoint(static_cast<float>(i) / 5000.0f).z;
            // The fatal assert ends the whole test at the first step backwards instead of
            // reporting thousands.
            ASSERT_GE(z, previous) << "seed " << seed << " step " << i;
            previous = z;
        }
        EXPECT_GT(curve.GetTangent(0.0f).z, 0.0f);
        EXPECT_GT(curve.GetTangent(1.0f).z, 0.0f);
    }
}

// The pieces are 10, 20 and 70 long. Fraction 0.25 must give z = 25, inside the second piece,
// whereas counting pieces evenly would still be in the first, below z = 10.
TEST(SplineCurve, StraightLineRunsAtEvenSpeed) {
    SplineCurve curve = CurveThrough({{0, 0, 0}, {0, 0, 10}, {0, 0, 30}, {0, 0, 100}});
    EXPECT_FLOAT_EQ(curve.Length(), 100.0f);
    for (float f : {0.1f, 0.25f, 0.5f, 0.77f}) {
        Vector3 p = curve.GetPoint(f);
        EXPECT_NEAR(p.z, 100.0f * f, 1e-3f);
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(curve.GetTangent(f), Vector3::forward());
    }
}

TEST(SplineCurve, SettingPastTheEndExtendsWithTheLastPoint) {
    SplineCurve curve;
    curve.SetControlPoint(2, {1, 2, 3});  // on an empty list the gap takes the new point
    ASSERT_EQ(curve.PointCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(curve.GetControlPoint(i), Vector3(1, 2, 3));

    curve.SetControlPoint(0, {0, 0, 0});
    // The list grows from 3 to 6: indices 3 and 4 copy the old last point, (1, 2, 3), not the new
    // one.
    curve.SetControlPoint(5, {0, 0, 50});
    ASSERT_EQ(curve.PointCount(), 6);
    EXPECT_EQ(curve.GetControlPoint(0), Vector3(0, 0, 0));
    for (int i = 2; i < 5; ++i) EXPECT_EQ(curve.GetControlPoint(i), Vector3(1, 2, 3)) << i;
    EXPECT_EQ(curve.GetControlPoint(5), Vector3(0, 0, 50));

    curve.SetControlPoint(1, {9, 9, 9});  // inside the list: replaces, does not grow
    EXPECT_EQ(curve.PointCount(), 6);
    EXPECT_EQ(curve.GetControlPoint(1), Vector3(9, 9, 9));
}

TEST(SplineCurve, RepeatedPointsAddNothingToTheCurve) {
    // What gap filling leaves behind: runs of equal points.
    std::vector<Vector3> plain{{0, 0, 0}, {10, 0, 40}, {-5, 5, 90}, {0, 0, 150}};
    std::vector<Vector3> repeated{plain[0], plain[0], plain[1], plain[1],
                                  plain[1], plain[2], plain[3], plain[3]};
    SplineCurve a = CurveThrough(plain), b = CurveThrough(repeated);
    EXPECT_EQ(b.Length(), a.Length());
    // 0.125 is exact in binary, so the loop lands on 1.0 exactly and covers both ends.
    for (float f = 0.0f; f <= 1.0f; f += 0.125f) {
        EXPECT_EQ(b.GetPoint(f), a.GetPoint(f)) << "at " << f;
        EXPECT_EQ(b.GetTangent(f), a.GetTangent(f)) << "at " << f;
    }
}

TEST(SplineCurve, OnePointOrNone) {
    SplineCurve none;
    none.Rebuild();
    EXPECT_EQ(none.PointCount(), 0);
    EXPECT_EQ(none.Length(), 0.0f);
    EXPECT_EQ(none.GetPoint(0.5f), Vector3::zero());
    EXPECT_EQ(none.GetTangent(0.5f), Vector3::zero());

    // A single point and a run of equal points must act alike: a position, but no length and no
    // direction.
    for (const std::vector<Vector3>& points :
         {std::vector<Vector3>{{4, 5, 6}}, std::vector<Vector3>{{4, 5, 6}, {4, 5, 6}, {4, 5, 6}}}) {
        SplineCurve one = CurveThrough(points);
        EXPECT_EQ(one.Length(), 0.0f);
        for (float f : {-1.0f, 0.0f, 0.3f, 1.0f}) EXPECT_EQ(one.GetPoint(f), Vector3(4, 5, 6));
        EXPECT_EQ(one.GetTangent(0.3f), Vector3::zero());
    }
}

// Count and control points show an edit at once, while length and sampled positions keep answering
// from the last build.
TEST(SplineCurve, ChangesTakeEffectAtRebuild) {
    SplineCurve curve = CurveThrough({{0, 0, 0}, {0, 0, 10}});
    curve.SetControlPoint(1, {0, 0, 20});
    curve.SetControlPoint(2, {0, 0, 30});
    EXPECT_EQ(curve.PointCount(), 3);
    EXPECT_EQ(curve.GetControlPoint(2), Vector3(0, 0, 30));
    EXPECT_FLOAT_EQ(curve.Length(), 10.0f);
    EXPECT_EQ(curve.GetPoint(1.0f), Vector3(0, 0, 10));

    curve.Rebuild();
    EXPECT_FLOAT_EQ(curve.Length(), 30.0f);
    EXPECT_EQ(curve.GetPoint(1.0f), Vector3(0, 0, 30));
}

TEST(SplineCurve, ClearEmptiesAtOnce) {
    SplineCurve curve = CurveThrough({{1, 0, 0}, {0, 0, 10}});
    curve.Clear();
    EXPECT_EQ(curve.PointCount(), 0);
    EXPECT_EQ(curve.Length(), 0.0f);
    EXPECT_EQ(curve.GetPoint(0.0f), Vector3::zero());

    // Refilling after Clear must give only the new length, 7 - 5 = 2, with nothing left of the old
    // points.
    curve.SetControlPoint(0, {0, 0, 5});
    curve.SetControlPoint(1, {0, 0, 7});
    curve.Rebuild();
    EXPECT_FLOAT_EQ(curve.Length(), 2.0f);
}

TEST(SplineCurve, BadIndicesAreRefusedAndLogged) {
    SplineCurve curve = CurveThrough({{0, 0, 0}, {0, 0, 10}});
    LogCapture log;
    curve.SetControlPoint(-1, {5, 5, 5});
    EXPECT_EQ(curve.PointCount(), 2);
    EXPECT_EQ(curve.GetControlPoint(2), Vector3::zero());
    EXPECT_EQ(curve.GetControlPoint(-3), Vector3::zero());
    // One entry for each refused call: the write at -1 and the reads at 2, just past the end, and
    // -3.
    EXPECT_EQ(log.entries().size(), 3u);
}

// The tolerance applies to each axis separately, so a failure shows which one is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// GameObject::Create takes no world argument; the fixture holds one as a member, so it exists for
// the whole of each test.
class SplineComponent : public ::testing::Test {
protected:
    Spline* MakeSpline(Vector3 position, Vector3 euler, Vector3 scale) {
        GameObject* go = GameObject::Create("Path");
        go->transform()->setPosition(position);
        go->transform()->setEulerAngles(euler);
        go->transform()->setLocalScale(scale);
        return go->AddComponent<Spline>();
    }

    World _world;
};

TEST_F(SplineComponent, LocalPointsFollowTheTransform) {
    // Turned to face +x, doubled, and moved: the local line along +z lands along world +x.
    Spline* spline = MakeSpline({10, 0, 5}, {0, 90, 0}, {2, 2, 2});
    spline->SetControlPoint(0, {0, 0, 0});
    // Index 2 goes in before index 1, so the gap at 1 is filled first and then replaced.
    spline->SetControlPoint(2, {0, 0, 10});
    spline->SetControlPoint(1, {0, 0, 4});
    spline->Rebuild();

    EXPECT_EQ(spline->PointCount(), 3);
    EXPECT_NEAR(spline->Length(), 20.0f, 1e-3f);
    ExpectNear(spline->GetPositionAtFraction(0.0f), {10, 0, 5}, 1e-4f);
    // Halfway is local z = 5, doubled to 10 and turned onto +x from x = 10, which gives 20.
    ExpectNear(spline->GetPositionAtFraction(0.5f), {20, 0, 5}, 1e-3f);
    ExpectNear(spline->GetPositionAtFraction(1.0f), {30, 0, 5}, 1e-3f);

    spline->transform()->setPosition({0, 7, 0});  // no rebuild needed to follow the object
    ExpectNear(spline->GetPositionAtFraction(1.0f), {20, 7, 0}, 1e-3f);
}

TEST_F(SplineComponent, WorldPointsAreStoredInLocalSpace) {
    Spline* spline = MakeSpline({0, 0, 100}, {0, 0, 0}, {1, 1, 1});
    std::vector<Vector3> world = ForwardPath(8, 5);
    for (size_t i = 0; i < world.size(); ++i)
        spline->SetControlPoint(static_cast<int>(i), world[i], Space::World);
    spline->Rebuild();

    // World point (0, 0, 0) under an object at z = 100 is stored as (0, 0, -100).
    ExpectNear(spline->GetControlPoint(0), world[0] - Vector3(0, 0, 100), 1e-4f);
    ExpectNear(spline->GetPositionAtFraction(0.0f), world.front(), 1e-3f);
    ExpectNear(spline->GetPositionAtFraction(1.0f), world.back(), 1e-3f);
    EXPECT_FLOAT_EQ(spline->Length(), CurveThrough(world).Length());
}

TEST_F(SplineComponent, UnevenScaleIsMeasuredInWorldSpace) {
    // A circle stretched to an ellipse with semi-axes 200 and 100.
    Spline* spline = MakeSpline({0, 0, 0}, {0, 30, 0}, {2, 1, 1});
    std::vector<Vector3> circle = Circle(100.0f, 32);
    for (size_t i = 0; i < circle.size(); ++i) spline->SetControlPoint(static_cast<int>(i), circle[i]);
    spline->Rebuild();

    const float a = 200.0f, b = 100.0f;  // Ramanujan's perimeter, good to far below the tolerance here
    const float perimeter = Mathf::PI * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    EXPECT_NEAR(spline->Length(), perimeter, 0.002f * perimeter);
}

TEST_F(SplineComponent, NoPointsSitsAtTheObject) {
    Spline* spline = MakeSpline({3, 4, 5}, {0, 0, 0}, {1, 1, 1});
    spline->Rebuild();
    EXPECT_EQ(spline->Length(), 0.0f);
    // With no points the local position is zero, which the transform maps to the object's own
    // position.
    ExpectNear(spline->GetPositionAtFraction(0.5f), {3, 4, 5}, 1e-6f);
}

}  // namespace
}  // namespace Engine
