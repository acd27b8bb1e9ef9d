/*
 * Checks how a course path is sized, bent, rebuilt and read back by position. The fixture puts the
 * shipped LevelPath prefab into a world, and its tests drive it either by calling GeneratePath or
 * by running a frame, which builds the first branch. A later change to WaitingInput replaces that
 * branch. The last test does without the fixture and builds a Branch by hand with the random parts
 * evened out, so its point counts can be worked out exactly.
 */
#include <gtest/gtest.h>

#include "content/Library.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "framework/pools/Pool.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"
#include "tests/game/TestServices.h"

using namespace Vantora;
using Engine::Vector3;

namespace {

class CurvedPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Random::InitState(7);
        path = library.Instantiate("LevelPath")->GetComponent<CurvedPath>();
        pool = path->_splinePool.get();
    }
    // Declared before the library, so it is built first and, as members are destroyed in reverse
    // order, outlives it.
    Engine::World world;
    Content::Library library{VANTORA_SOURCE_DATA_DIR};
    VantoraTest::TestSavedData saved;
    AppCore::Pool* pool = nullptr;
    CurvedPath* path = nullptr;
};

}  // namespace

TEST_F(CurvedPathTest, LevelLengthGrowsWithTheLevelAndStopsAtTheMaximum) {
    struct Case {
        int level;
        float length;
    };
    // The length grows linearly from 2500 to 12000 over 30 levels: level 15 gives 2500 + 9500 * 15
    // / 30 = 7250, and level 45 is held at 12000.
    for (Case c : {Case{0, 2500}, Case{15, 7250}, Case{30, 12000}, Case{45, 12000}}) {
        GameManager::setLevel(c.level);
        path->GeneratePath();
        EXPECT_FLOAT_EQ(path->LevelLength(), c.length) << "level " << c.level;
        // The branch runs 1500 past the level's end, so at level 0 it is 4000 long, the depth the
        // forward-run test expects.
        EXPECT_FLOAT_EQ(path->GeneratedBranch()->Length, c.length + 1500);
    }
}

TEST_F(CurvedPathTest, StartBuildsAndAnnouncesTheFirstPath) {
    int announced = 0;
    // Must be subscribed before the first frame, because the announcement is made during it.
    path->OnBranchGenerated.Subscribe([&](Branch&) { ++announced; });
    EXPECT_EQ(path->GeneratedBranch(), nullptr);
    world.RunFrame();
    ASSERT_NE(path->GeneratedBranch(), nullptr);
    EXPECT_EQ(announced, 1);
}

TEST_F(CurvedPathTest, PathRunsForwardFromAheadOfTheStartToTheJitteredEnd) {
    world.RunFrame();
    Branch* branch = path->GeneratedBranch();
    ASSERT_EQ(branch->SplinesAmount(), 1);
    Engine::Spline* spline = branch->GetSpline(0);
    EXPECT_EQ(spline->GetControlPoint(0), Vector3(0, 0, 250)) << "first point lies the minimum spacing ahead";
    Vector3 end = spline->GetControlPoint(spline->PointCount() - 1);
    EXPECT_EQ(end, branch->EndPoint);
    EXPECT_NEAR(end.z, 4000, 1e-3);
    EXPECT_LE(std::abs(end.x), 80.0f);
    EXPECT_LE(std::abs(end.y), 40.0f);
    // Bends: between MinSineRate and the interpolated bound, spacing at least the minimum.
    int points = spline->PointCount();
    EXPECT_GE(points, 4);
    EXPECT_LE(points, 4000 / 250 + 1);

    // Distances along the branch are treated differently at the two ends: one unit past the end
    // gives no position, while a negative distance is held at the first point.
    auto beyond = branch->EvaluatePosition(branch->SplinesLength() + 1);
    EXPECT_FALSE(beyond.has_value());
    auto atEnd = branch->EvaluatePosition(branch->SplinesLength());
    ASSERT_TRUE(atEnd.has_value());
    EXPECT_NEAR(Vector3::Distance(*atEnd, end), 0, 1e-2);
    auto before = branch->EvaluatePosition(-5);
    EXPECT_NEAR(Vector3::Distance(*before, spline->GetControlPoint(0)), 0, 1e-2);
    // The path's own call takes a fraction rather than a distance: 1.5 is held at the end point.
    EXPECT_NEAR(Vector3::Distance(path->EvaluatePosition(1.5f), end), 0, 1e-2);
}

TEST_F(CurvedPathTest, WaitingInputDestroysOldSplinesAndAnnouncesANewPath) {
    world.RunFrame();
    Engine::Ref<Engine::Spline> first(path->GeneratedBranch()->GetSpline(0));
    int announced = 0;
    path->OnBranchGenerated.Subscribe([&](Branch& b) {
        ++announced;
        // The new branch is already stored when the announcement goes out, so a listener may read
        // it through the path.
        EXPECT_EQ(&b, path->GeneratedBranch());
    });
    path->SetGameState(GameState::Lose);
    EXPECT_EQ(announced, 0);
    path->SetGameState(GameState::WaitingInput);
    EXPECT_EQ(announced, 1);
    // The old spline is looked at only after a further frame, not straight after the state change.
    world.RunFrame();
    EXPECT_FALSE(first) << "the old spline is destroyed through the pool";
    EXPECT_NE(path->GeneratedBranch()->GetSpline(0), nullptr);
}

TEST(BranchCurvature, PointCountsFollowTheSpacingRules) {
    struct Case {
        const char* what;
        float length;
        float minDistance;
        float lo, hi;  // step factors
        int minRate, sineX, sineY;
        int expectedPoints;
    };
    const Case cases[] = {
        // L < spacing: no inner points, only the end.
        {"shorter than the spacing", 100, 250, 1, 1, 3, 6, 20, 1},
        // rate fixed at 3 -> spacing 1000 -> 4 points then the end; factors 1 stop exactly at L.
        {"even steps", 4000, 250, 1, 1, 3, 4, 4, 5},
        // spacing below the minimum distance is raised to it: 4000/1000 = 4 -> 5 points.
        {"minimum spacing wins", 4000, 1000, 1, 1, 9, 10, 10, 5},
    };
    for (const auto& c : cases) {
        Engine::World world;
        Engine::Random::InitState(1);
        auto* pool = AppCore::Pool::Create(Engine::Spline::Template(), 0, "Pool");
        // Takes the shipped settings as a base, so the fields not overridden below keep their real
        // values.
        SplineSettings s = Content::Library(VANTORA_SOURCE_DATA_DIR)
                               .Instantiate("LevelPath")
                               ->GetComponent<CurvedPath>()
                               ->_splineSettings;
        s._minSinePointsDistance_Z = c.minDistance;
        s._minDistancePercentOffset_Z = c.lo;
        s._maxDistancePercentOffset_Z = c.hi;
        s._minSineRate = c.minRate;
        s._sineMaxValues = {c.sineX, c.sineY};
        // Equal bounds of zero leave no sideways offset to draw, just as step factors of 1 leave
        // no variation in the spacing.
        s._minSinePointsOffset = s._maxSinePointsOffset = Vector3::zero();
        Branch branch(pool, s, c.length, Vector3::zero(), Vector3::forward(), 0.5f);
        Engine::Spline* spline = branch.GetSpline(0);
        ASSERT_NE(spline, nullptr) << c.what;
        EXPECT_EQ(spline->PointCount(), c.expectedPoints) << c.what;
        if (c.expectedPoints == 5) {
            // The first point lies at the minimum distance and the rest is cut into four equal
            // steps. With 4000 and 250 the inner points fall at 1187.5, 2125 and 3062.5; with 4000
            // and 1000 they fall at 1750, 2500 and 3250.
            for (int i = 1; i < 4; ++i)
                EXPECT_NEAR(spline->GetControlPoint(i).z, c.minDistance + i * (c.length - c.minDistance) / 4,
                            1e-2)
                    << c.what << " point " << i;
        }
    }
}
