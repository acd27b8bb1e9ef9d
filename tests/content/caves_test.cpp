/*
 * Exercises the cave walls end to end: how anchors are laid along a path, how columns of parts
 * grow around the player, and how a single part shows, hides and colours itself. CavesTest lays a
 * level path, moves a player and either calls the generator's pass directly or runs world frames,
 * then reads the summary of placed parts. The faster indexed pass is held against a literal
 * reference pass, position by position. CavePartsTest places single parts through a generator that
 * has no path, and CaveColoursTest adds a theme to the CavesTest scene. The random seed, night
 * mode and time scale are shared beyond a single test, so tests seed before generating and put the
 * other two back.
 */
#include <gtest/gtest.h>
#include <tuple>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/Library.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/time/Time.h"
#include "framework/pools/Pool.h"
#include "game/course/Branch.h"
#include "game/course/CavePart.h"
#include "game/course/CavesGenerator.h"
#include "game/course/CurvedPath.h"
#include "game/course/DeactivatableObject.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/score/PlayerData.h"
#include "tests/game/LiteralCave.h"
#include "tests/game/TestServices.h"

using namespace Vantora;
using Engine::Color;
using Engine::Vector3;

namespace {

using VantoraTest::LiteralCave;

// ------------------------------------------------------------------------------------- scene

const auto kDiffuse = std::make_shared<Engine::Material>(Engine::MaterialKind::Diffuse);
// Both materials are shared by the parts built here, so a test can tell which one a part wears by
// comparing against these two objects.
const auto kWireframe = std::make_shared<Engine::Material>(Engine::MaterialKind::Wireframe);

// A part with two rock variants, each serving walls of both worlds, on the layer `layer`.
Engine::Prefab PartPrefab(int layer = 0) {
    // The layer is captured by value because the builder runs when a part is instantiated, after
    // PartPrefab has returned.
    return Engine::Prefab("CavePart", [layer](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("CavePart", parent);
        go->setLayer(layer);
        go->AddComponent<Engine::BoxCollider>()->setSize({30, 30, 30});
        auto* part = go->AddComponent<CavePart>();
        go->AddComponent<DeactivatableObject>();
        part->_diffuseMaterial = kDiffuse;
        part->_wireframeMaterial = kWireframe;
        part->_coloringAnimationDuration = 0.5f;
        // Two variants with the same rules give the part a real choice for a wall, while a correct
        // part still shows just one of them.
        for (int i = 0; i < 2; ++i) {
            auto* model = Engine::GameObject::Create("Rock", go->transform());
            model->AddComponent<Engine::MeshRenderer>();
            // Models start hidden, so a visible one shows that the part picked it during its
            // setup.
            model->SetActive(false);
            CavePartData data;
            data._caveStructureObject.Reset(model);
            data._rotationType = RotationType::Rotate_Y;
            // Floor is absent from both variants; RequestWithoutAVariantIsReportedAndReturned
            // depends on that gap.
            data._applicableStructureTypes = {StructureType::Wall, StructureType::PortalWall};
            part->_cavePartsData.push_back(data);
        }
        return go;
    });
}

// The shipped ranges and budgets of cave.json on a generator built by hand; its sizes, offsets and
// references stay the test's own.
void ShippedRanges(CavesGenerator& caves) {
    const Content::Library library{VANTORA_SOURCE_DATA_DIR};
    const Content::DataNode shipped = library.File("cave.json").Field("cavesGenerator");
    // Each field name is paired with the address of the member it fills, so one cast to float in
    // the loop body serves all five.
    for (auto [name, field] :
         {std::pair{"_forwardDeactivationDistance", &caves._forwardDeactivationDistance},
          std::pair{"_backwardDeactivationDistance", &caves._backwardDeactivationDistance},
          std::pair{"_wallWidthMultiplier", &caves._wallWidthMultiplier},
          std::pair{"_minDistFromPlayer", &caves._minDistFromPlayer},
          std::pair{"_arcPartScale", &caves._arcPartScale}})
        *field = static_cast<float>(shipped.Field(name).Number());
    // The budget is a whole number of parts, so it can't go through the loop of float members
    // above.
    caves._maxPartsPerFrame = static_cast<int32_t>(shipped.Field("_maxPartsPerFrame").Number());
}

// A straight path along +z, starting one unit ahead of its start point.
SplineSettings StraightSettings() {
    SplineSettings s;
    s._minSinePointsDistance_Z = 1;
    return s;
}

// The level path, the player (disabled, so only the test moves it and runs the pass) and the walls.
class CavesTest : public ::testing::Test {
protected:
    // Activation is held while the player and the generator get their references and sizes, so
    // nothing wakes half configured. The path and the pool are made before that because both
    // components point at them.
    void SetUp() override {
        // A fixed seed makes the first path and the random wall offsets the same on every run.
        Engine::Random::InitState(5);
        path = library.Instantiate("LevelPath")->GetComponent<CurvedPath>();
        splines = path->_splinePool.get();
        parts = AppCore::Pool::Create(PartPrefab(), 0, "CavePartsPool");
        world.HoldActivation();
        player = Engine::GameObject::Create("Player")->AddComponent<PlayerMovement>();
        player->_curvedPath.Reset(path);
        player->setEnabled(false);
        caves = Engine::GameObject::Create("CavesGenerator")->AddComponent<CavesGenerator>();
        caves->_curvedPath.Reset(path);
        caves->_cavePartsPool.Reset(parts);
        ShippedRanges(*caves);
        caves->_cavePartSize = 30;
        caves->_wallHeight = 300;
        // The ranges that AnchorsLineBothSidesWithMirroredOffsets checks: 48 to 62 sideways and up
        // to 5 up or down. With z at 0, an offset doesn't shift an anchor along z.
        caves->_minWallPositionOffset = {48, -5, 0};
        caves->_maxWallPositionOffset = {62, 5, 0};
        caves->_playerMovement.Reset(player);
        world.ReleaseActivation();
        world.RunFrame();  // the first path, and the wall height in parts
    }

    // Straight along z from `start`, `length` long, with anchors exactly 50 to each side.
    void LayStraightPath(Vector3 start, float length) {
        // Everything up to the last call only sets fields. Tests use this to start over as well,
        // since laying a path clears the walls of the one before it.
        path->transform()->setPosition(start);
        path->_splineSettings = StraightSettings();
        // Equal minimum and maximum leave the random draw a single value, so the length is exact
        // whatever the seed; the wall offsets below use the same trick.
        path->_minLevelLength = path->_maxLevelLength = length;
        path->_additionalBranchLength = 0;
        caves->_minWallPositionOffset = caves->_maxWallPositionOffset = {50, 0, 0};
        // This comes last because the path is generated from the fields above, and the generator's
        // anchors follow from that path. A field changed afterwards has no effect on the anchors
        // until the next call.
        path->GeneratePath();
    }

    // The reference pass is built from the generator as it stands, so take it after the path and
    // the offsets are settled.
    LiteralCave Literal() const { return VantoraTest::LiteralOf(*caves); }

    // Positions come in the order the generator lists them, which FlyAndCompare relies on when it
    // compares index by index.
    std::vector<Vector3> Placed() const {
        std::vector<Vector3> out;
        for (const WallPartGeneratedData& entry : caves->SummaryGeneratedPoints())
            out.push_back(entry.Position());
        return out;
    }

    // The heights of the parts placed on the anchor's column, lowest first.
    std::vector<float> ColumnHeights(Vector3 anchor) const {
        // Compares magnitudes, so columns mirrored in x or z count as one. With the anchors of
        // LayStraightPath at x = 50 and x = -50, both sides of the path are gathered here, and the
        // heights expected below are for the pair together. Exact equality works because parts
        // stand at the anchor's coordinates rounded to two places.
        std::vector<float> out;
        for (Vector3 p : Placed())
            if (std::fabs(p.x) == std::fabs(Engine::Mathf::Round(anchor.x, 2)) &&
                std::fabs(p.z) == std::fabs(Engine::Mathf::Round(anchor.z, 2)))
                out.push_back(p.y);
        // Sorting makes the result independent of whether a column grew upwards or downwards.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Flies along the path from `from` to `to` (distances), weaving up and down across many grid steps
    // with uneven strides, one frame a stride (so parts left behind go back to the pool as in play), and
    // checks after every frame that the generator placed what the literal pass placed, in order.
    void FlyAndCompare(float from, float to, const std::string& what, float strideScale = 1) {
        // Taken before the first stride, so both passes start from the same path and see the same
        // sequence of positions.
        LiteralCave literal = Literal();
        Branch* branch = path->GeneratedBranch();
        // The literal pass places everything in range at once.
        caves->_maxPartsPerFrame = std::numeric_limits<int32_t>::max();
        // With the player enabled, each world frame runs the generator's own pass; the flight
        // doesn't call that pass itself.
        player->setEnabled(true);
        const float strides[] = {5, 19, 41, 13};
        int pass = 0;
        for (float d = from; d < to; d += strides[pass % 4] * strideScale) {
            // Empty once the distance runs off the path, which ends the flight early.
            std::optional<Vector3> onPath = branch->EvaluatePosition(d);
            if (!onPath) break;
            // The two waves add up to at most 150 either way, which is five grid steps of 30.
            // Their different periods keep climbs and dives from repeating at the same places
            // along the path.
            float weave = 110.0f * std::sin(d / 300.0f) + 40.0f * std::sin(d / 83.0f);
            Vector3 position(onPath->x, onPath->y + weave, onPath->z);
            // The position is set before the frame, so the generator's pass and the literal pass
            // below work from the same point.
            player->transform()->setPosition(position);
            world.RunFrame();
            literal.UpdateGeneratedPoints(position);
            std::vector<Vector3> placed = Placed();
            // The sizes are asserted first, because the loop below indexes both lists by the same
            // i.
            ASSERT_EQ(placed.size(), literal.summary.size()) << what << ", pass " << pass << " at d " << d;
            for (size_t i = 0; i < placed.size(); ++i)
                ASSERT_EQ(placed[i], literal.summary[i]) << what << ", pass " << pass << ", part " << i;
            ++pass;
        }
        // Guards against a flight that ended at once and compared next to nothing. Four unscaled
        // strides cover 78 units, so a 2400 unit path allows up to 123 passes.
        EXPECT_GT(pass, 50) << what;
        // Disabled again, as SetUp left it, so frames run later don't place walls unasked.
        player->setEnabled(false);
    }

    // Declared first, so it is built before the other members and destroyed after them. The raw
    // pointers below refer to objects living in this world, and the fixture deletes none of them.
    Engine::World world;
    Content::Library library{VANTORA_SOURCE_DATA_DIR};
    VantoraTest::TestSavedData saved;
    AppCore::Pool* splines = nullptr;
    AppCore::Pool* parts = nullptr;
    CurvedPath* path = nullptr;
    PlayerMovement* player = nullptr;
    CavesGenerator* caves = nullptr;
};

// The player z at which `anchorZ - z` is exactly `distance` in floats.
float PlayerZBehind(float anchorZ, float distance) {
    // The subtraction rounds, so the gap measured back from this z can be off by a float step. The
    // loops nudge z one representable value at a time, down while the gap is too small and up
    // while it is too large. An anchor at 740.5 with a distance of 199.5 gives 541 and needs no
    // nudge.
    float z = anchorZ - distance;
    while (anchorZ - z < distance) z = std::nextafter(z, -Engine::Mathf::Infinity);
    while (anchorZ - z > distance) z = std::nextafter(z, Engine::Mathf::Infinity);
    return z;
}

}  // namespace

// ------------------------------------------------------------------------------- the column pass

TEST_F(CavesTest, IndexedPassPlacesWhatTheLiteralPassPlacesOnGeneratedLevels) {
    for (int level : {0, 30}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            // The level and the seed must both be set before GeneratePath, which draws the new
            // path from them.
            GameManager::setLevel(level);
            Engine::Random::InitState(seed);
            path->GeneratePath();
            std::string what = "level " + std::to_string(level) + ", seed " + std::to_string(seed);
            // Without anchors both passes would place nothing and agree, so the comparison would
            // prove nothing.
            ASSERT_FALSE(caves->PathPoints().empty()) << what;
            // Longer levels take longer strides, to keep the literal pass's cost in bounds.
            FlyAndCompare(0, path->LevelLength(), what, level == 0 ? 1.0f : 2.5f);
            // A failed ASSERT inside FlyAndCompare leaves only that helper, so the loops have to
            // be stopped here.
            if (HasFatalFailure()) return;
        }
    }
}

// With anchors exactly opposite and a start behind z = 0, columns at z and -z share a key: the
// mirrored columns and the forgetting of parts left behind must match the literal pass too.
TEST_F(CavesTest, IndexedPassMatchesTheLiteralPassOnMirroredColumns) {
    // Anchors at -1020 + 25.5 n, symmetric about z = 0: columns at -z are built, left behind and
    // forgotten before the anchors at +z come within range.
    LayStraightPath({0, 0, -1021}, 2400);
    FlyAndCompare(0, 2400, "straight path across z = 0");
}

TEST_F(CavesTest, AnchorsBuildOnlyBetweenTheMinimumDistanceAndTheBuildRange) {
    // Sets the far end of the build range to a round figure that the cases below can straddle,
    // independent of the shipped value.
    caves->_forwardDeactivationDistance = 600;
    // The whole range in one pass, whatever a frame's budget.
    caves->_maxPartsPerFrame = std::numeric_limits<int32_t>::max();
    struct Case {
        float ahead;
        bool built;
    };
    // The near limit is inclusive and the far one exclusive: an anchor 200 ahead is built, one 600
    // ahead is not.
    for (Case c : {Case{199.5f, false}, Case{200, true}, Case{599.5f, true}, Case{600, false}}) {
        // A fresh path for each case, so a column built by the previous case can't be mistaken for
        // this one's.
        LayStraightPath({0, 0, 0}, 1000);
        // Anchor 0 lies at the start and anchor 1 one unit on, with 25.5 between the rest, so this
        // one is near 1 + 29 * 25.5 = 740.5. That is well past the opening stretch, where nearer
        // anchors are built too.
        Vector3 anchor = caves->PathPoints()[30].first;
        float z = PlayerZBehind(anchor.z, c.ahead);
        // Confirms that the nudging reached the exact gap; a single float step off would put the
        // case on the wrong side of its limit.
        ASSERT_EQ(anchor.z - z, c.ahead);
        caves->UpdateGeneratedPoints({0, 200, z});
        EXPECT_EQ(ColumnHeights(anchor).empty(), !c.built) << c.ahead << " ahead";
    }
}

// Fault fixed: anchors nearer than the minimum distance were never built, so the first 200 units
// of a level had no walls. Those of the path's first stretch are built while ahead of the player.
TEST_F(CavesTest, TheCaveEnclosesTheFlightFromItsStart) {
    LayStraightPath({0, 0, 0}, 1000);
    caves->UpdateGeneratedPoints({0, 0, 0});
    for (const auto& [anchor, side] : caves->PathPoints()) {
        // The anchor at z 0 is level with the player rather than ahead, and from 200 on the
        // ordinary minimum distance already lets anchors through. That leaves those from z 1 to
        // about 179.5.
        if (anchor.z <= 0 || anchor.z >= 200) continue;
        EXPECT_FALSE(ColumnHeights(anchor).empty()) << "anchor at z " << anchor.z;
    }
    // Further on, the minimum distance holds again.
    LayStraightPath({0, 0, 0}, 1000);
    caves->UpdateGeneratedPoints({0, 0, 400});
    // Near 1 + 19 * 25.5 = 485.5, so about 85 ahead of the player: inside the minimum distance and
    // outside the opening stretch.
    Vector3 near = caves->PathPoints()[20].first;
    ASSERT_GT(near.z, 400);
    ASSERT_LT(near.z, 600);
    EXPECT_TRUE(ColumnHeights(near).empty());
}

// An anchor at height 0 and the player at 200: the base is 30 * (6 + 1) - 210 = 0, eleven parts up.
TEST_F(CavesTest, ColumnsGrowAndShrinkWithThePlayersAltitude) {
    // Each altitude is one more pass over the same column, so a case also shows what an earlier
    // pass left standing. Parts that fall below a risen base stay where they are.
    struct Case {
        const char* what;
        std::vector<float> altitudes;
        std::vector<float> heights;
    };
    const std::vector<float> eleven = {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300};
    // Sorts after adding, because ColumnHeights returns its heights lowest first and the two
    // vectors are compared element by element.
    auto with = [](std::vector<float> v, std::vector<float> more) {
        v.insert(v.end(), more.begin(), more.end());
        std::sort(v.begin(), v.end());
        return v;
    };
    // The grid step is the altitude divided by 30, rounded down. At 210 it is 7, so the base is 30
    // * 8 - 210 = 30 and the top 330, one part more. At 170 it is 5 and the base is -30, a gap of
    // a single part, which is left open. At 140 it is 4 and the base is -60, so -60 and -30 are
    // both added.
    const Case cases[] = {
        {"one pass", {200}, eleven},
        {"the same grid step again", {200, 205}, eleven},
        // Fault fixed: it grew from its highest part, placing it once more, drawn twice in one place.
        {"one grid step up", {200, 210}, with(eleven, {330})},
        {"two grid steps up", {200, 230, 260}, with(eleven, {330, 360})},
        {"one step down leaves a single part's gap", {200, 170}, eleven},
        {"two steps down", {200, 140}, with(eleven, {-60, -30})},
    };
    for (const Case& c : cases) {
        LayStraightPath({0, 0, 0}, 1000);
        Vector3 anchor = caves->PathPoints()[20].first;
        // Standing 300 short of the anchor keeps it past the minimum distance of 200 and within
        // the build range, so altitude is the only thing that varies.
        for (float altitude : c.altitudes) caves->UpdateGeneratedPoints({0, altitude, anchor.z - 300});
        EXPECT_EQ(ColumnHeights(anchor), c.heights) << c.what;
    }
}

// Comparing |base| with |top| instead of the gap between them skips a column from -180 to 150, which
// left about a third of the walls near the starting altitude missing.
TEST_F(CavesTest, ColumnStraddlingAltitudeZeroIsBuilt) {
    LayStraightPath({0, 0, 0}, 1000);
    Vector3 anchor = caves->PathPoints()[20].first;
    // At altitude 0 the grid step is 0, so the base is 30 * (0 + 1) - 210 = -180, and eleven parts
    // of 30 put the last one at 120.
    caves->UpdateGeneratedPoints({0, 0, anchor.z - 300});
    EXPECT_EQ(ColumnHeights(anchor),
              (std::vector<float>{-180, -150, -120, -90, -60, -30, 0, 30, 60, 90, 120}));
}

// The passes are called directly and no frame runs in between, so the forgetting seen here is the
// generator's own and not the parts' window check.
TEST_F(CavesTest, PartsLeftBehindAreForgotten) {
    LayStraightPath({0, 0, 0}, 1000);
    Vector3 anchor = caves->PathPoints()[20].first;
    caves->UpdateGeneratedPoints({0, 200, anchor.z - 300});
    // The limit lies 500 past the anchor. A tenth of a unit either side is far more than float
    // rounding at these distances, so no exact z is needed here.
    caves->UpdateGeneratedPoints({0, 200, anchor.z + 499.9f});
    EXPECT_EQ(ColumnHeights(anchor).size(), 11u) << "inside the backward distance";
    caves->UpdateGeneratedPoints({0, 200, anchor.z + 500.1f});
    EXPECT_TRUE(ColumnHeights(anchor).empty());
}

// ------------------------------------------------------------------------------------ anchors

// The spline starts 250 ahead of the flight's start; the walls line that lead-in too.
TEST_F(CavesTest, AnchorsLineBothSidesWithMirroredOffsets) {
    Branch* branch = path->GeneratedBranch();
    const auto& anchors = caves->PathPoints();
    // Part size times width multiplier, 25.5, written out here so that a changed multiplier in the
    // data shows up as a different number of anchors.
    float spacing = 30 * 0.85f;
    Vector3 leadIn = *branch->EvaluatePosition(0) - branch->StartPoint;
    ASSERT_GT(leadIn.magnitude(), 200.0f);
    // The expected centre line: first the straight lead-in from the start point to the spline,
    // then the spline itself, with the spacing starting again from 0.
    std::vector<Vector3> line;
    // Stops strictly before the end of the lead-in, because that point is distance 0 of the spline
    // and the next loop adds it.
    for (float d = 0; d < leadIn.magnitude(); d += spacing)
        line.push_back(branch->StartPoint + leadIn * (d / leadIn.magnitude()));
    for (float d = 0; d <= branch->SplinesLength(); d += spacing)
        line.push_back(*branch->EvaluatePosition(d));
    size_t perSide = line.size();
    ASSERT_EQ(anchors.size(), 2 * perSide);
    for (size_t i = 0; i < perSide; ++i) {
        // The anchors of side 1 come first and those of side -1 after them in the same order, so i
        // and perSide + i belong to the same point of the line.
        for (auto [anchor, side] : {anchors[i], anchors[perSide + i]}) {
            // Multiplying by the side folds both walls onto one range: an offset of -55 on side -1
            // becomes 55. Height is mirrored as well, which the symmetric range of -5 to 5 allows
            // for.
            Vector3 offset = (anchor - line[i]) * side;
            EXPECT_TRUE(offset.x >= 48 && offset.x <= 62 && offset.y >= -5 && offset.y <= 5 &&
                        std::fabs(offset.z) < 1e-3f)
                << "anchor " << i << " side " << side;
        }
        ASSERT_EQ(anchors[i].second, 1.0f);
        ASSERT_EQ(anchors[perSide + i].second, -1.0f);
    }
}

// Fault fixed: a zero spacing would lay anchors forever.
TEST_F(CavesTest, ZeroSpacingLaysNoAnchors) {
    Engine::LogCapture log;
    // Spacing is the part size times this multiplier, so 0 here makes the step between anchors 0
    // as well.
    caves->_wallWidthMultiplier = 0;
    path->GeneratePath();
    EXPECT_TRUE(caves->PathPoints().empty());
    EXPECT_TRUE(log.Contains("spacing"));
}

TEST_F(CavesTest, NewPathReturnsThePartsOfTheLastOneToThePool) {
    player->setEnabled(true);
    world.RunFrame();
    ASSERT_FALSE(caves->SummaryGeneratedPoints().empty());
    // A Ref rather than a plain pointer, so the check after the change of path can tell a pooled
    // part from a destroyed one.
    Engine::Ref<CavePart> first(caves->SummaryGeneratedPoints().front().CavePart());
    path->SetGameState(GameState::WaitingInput);
    EXPECT_TRUE(caves->SummaryGeneratedPoints().empty()) << "nothing is placed inside the announcement";
    ASSERT_TRUE(first) << "kept by the pool for the next path";
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // Counted after the old parts went back and before the next pass, so any part newly made for
    // the new walls would raise it.
    size_t madeBefore = parts->AllItemsCount();
    world.RunFrame();
    EXPECT_FALSE(caves->SummaryGeneratedPoints().empty()) << "the new path's walls";
    EXPECT_EQ(parts->AllItemsCount(), madeBefore) << "the new walls reuse the old parts before making any";
}

// A new path's first walls go up over several frames within the budget, nearest first, and end
// exactly as one pass without a budget would leave them.
TEST_F(CavesTest, TheFirstWallsOfAPathGoUpOverFramesWithinTheBudget) {
    LayStraightPath({0, 0, 0}, 3000);
    player->setEnabled(true);
    // Small enough that the window can't be filled in one frame: the more than 600 parts asserted
    // below need at least five frames of 150.
    caves->_maxPartsPerFrame = 150;
    std::vector<size_t> counts;
    for (int frame = 0; frame < 40; ++frame) {
        world.RunFrame();
        counts.push_back(Placed().size());
    }
    ASSERT_GT(counts.back(), 600u) << "a tall window of columns";
    EXPECT_EQ(counts.front(), 150u);
    // The counts are unsigned, so a drop would wrap round to a huge difference and fail too. The
    // check therefore also says that no part is taken away while the walls go up.
    for (size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i] - counts[i - 1], 150u);
    std::vector<Vector3> spread = Placed();

    // The same path again, with the same fixed offsets, gives the same anchors but no parts, so
    // the unlimited pass starts from nothing.
    LayStraightPath({0, 0, 0}, 3000);
    caves->_maxPartsPerFrame = std::numeric_limits<int32_t>::max();
    world.RunFrame();
    std::vector<Vector3> atOnce = Placed();
    // The two runs may place their parts in a different order, so both lists are sorted by x, then
    // y, then z, and compared as sets of places.
    auto byPosition = [](Vector3 a, Vector3 b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); };
    std::sort(spread.begin(), spread.end(), byPosition);
    std::sort(atOnce.begin(), atOnce.end(), byPosition);
    EXPECT_EQ(spread, atOnce);
}

TEST_F(CavesTest, BuildingPausesInTheBonusWorldAndResumes) {
    player->setEnabled(true);
    player->MovePlayerToPortal();  // raises Portal
    world.RunFrame();
    EXPECT_TRUE(caves->SummaryGeneratedPoints().empty());
    // The state goes straight to the generator rather than through the path, so it is the
    // generator's own resumption that is tested.
    caves->SetGameState(GameState::WaitingInput);
    world.RunFrame();
    EXPECT_FALSE(caves->SummaryGeneratedPoints().empty());
}

// A plain test with its own world, because it needs physics, a branch made by hand and walls that
// exist before the generator does.
TEST(CavesStart, WallsLeftAtTheStartOfANewPathAreRemoved) {
    Engine::World world;
    Engine::PhysicsWorld physics;
    VantoraTest::TestSavedData saved;
    // The name has to belong to the same layer number that is passed to PartPrefab below, or the
    // leftover parts would not count as walls.
    Engine::LayerMask::SetLayerName(10, "Walls");
    auto* splines = AppCore::Pool::Create(Engine::Spline::Template(), 1, "SplinePool");
    auto* rocks = AppCore::Pool::Create(PartPrefab(10), 0, "RockParts");
    auto* part = rocks->Get<CavePart>();
    part->Setup(rocks, nullptr, 3000, 500, StructureType::Wall, 1);
    // At {5, 0, 12} this part is 13 units from the branch's start, while the second one at 100 is
    // far enough away to be left standing.
    part->transform()->setPosition({5, 0, 12});
    Engine::Ref<CavePart> far(rocks->Get<CavePart>());
    far->Setup(rocks, nullptr, 3000, 500, StructureType::Wall, 1);
    far->transform()->setPosition({0, 0, 100});

    Branch branch(splines, StraightSettings(), 1000, {0, 0, 0}, Vector3::forward(), 1);
    auto* caves = Engine::GameObject::Create("CavesGenerator")->AddComponent<CavesGenerator>();
    ShippedRanges(*caves);
    caves->_cavePartSize = 30;
    // The new walls get a pool of their own, so the leftover part has to return to the one named
    // in its Setup.
    caves->GenerateCaves(branch, 1600, AppCore::Pool::Create(PartPrefab(10), 0, "CavePartsPool"), nullptr);
    EXPECT_FALSE(part->gameObject()->activeSelf()) << "back in its own pool";
    EXPECT_TRUE(far->gameObject()->activeSelf());
}

// --------------------------------------------------------------------------------- the parts

class CavePartsTest : public ::testing::Test {
protected:
    // The player stays enabled here, unlike in CavesTest, and the tests move it by hand to shift
    // the window that the parts measure themselves against.
    void SetUp() override {
        parts = AppCore::Pool::Create(PartPrefab(), 0, "CavePartsPool");
        world.HoldActivation();
        auto* playerObject = Engine::GameObject::Create("Player");
        player = playerObject->AddComponent<PlayerMovement>();
        // The bonus world's generator: no level path, no anchors.
        caves = Engine::GameObject::Create("CavesGenerator")->AddComponent<CavesGenerator>();
        caves->_cavePartsPool.Reset(parts);
        ShippedRanges(*caves);
        caves->_cavePartSize = 30;
        caves->_playerMovement.Reset(player);
        world.ReleaseActivation();
    }

    // Goes through the generator instead of the pool, so a part gets its window, material and
    // colour the way it does in play.
    CavePart* Place(Vector3 position, StructureType type = StructureType::Wall) {
        return caves->GenerateItem(position, type);
    }
    // A part counts as shown only if it and its chosen model are both active. The model is tested
    // for null first, as a part may have no variant.
    static bool Shown(CavePart* part) {
        Engine::GameObject* model = part->ActiveStructure()._caveStructureObject.get();
        return part->gameObject()->activeSelf() && model && model->activeSelf();
    }

    Engine::World world;
    VantoraTest::TestSavedData saved;
    AppCore::Pool* parts = nullptr;
    PlayerMovement* player = nullptr;
    CavesGenerator* caves = nullptr;
};

TEST_F(CavePartsTest, PartsOutsideTheWindowGoBackToThePool) {
    player->transform()->setPosition({200, 0, 1000});
    // The limits are derived from the shipped distances, so the cases keep their meaning if the
    // data changes.
    const float ahead = 1000 + caves->_forwardDeactivationDistance,
                behind = 1000 - caves->_backwardDeactivationDistance;
    struct Case {
        const char* what;
        Vector3 position;
        bool shown;
    };
    // Ahead and behind, a part exactly on the limit is still inside. To the side the limit itself
    // is outside: 700 - 200 = 500 hides the part, 699 - 200 = 499 does not.
    const Case cases[] = {
        {"ahead, inside", {60, 0, ahead}, true},
        {"ahead, outside", {60, 0, ahead + 1}, false},
        {"behind, inside", {-60, 0, behind}, true},
        {"behind, outside", {60, 0, behind - 1}, false},
        {"499 to the side", {699, 0, 1200}, true},
        {"500 to the side", {700, 0, 1200}, false},
        {"the mirror of the player's x counts as near", {-200, 0, 1200}, true},
    };
    std::vector<CavePart*> placed;
    // All parts are placed before the one frame that follows, so each is judged against the same
    // player position.
    for (const Case& c : cases) placed.push_back(Place(c.position));
    world.RunFrame();
    std::vector<CavePart*> hidden;
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(Shown(placed[i]), cases[i].shown) << cases[i].what;
        if (!cases[i].shown) hidden.push_back(placed[i]);
    }
    // Any of the hidden parts will do, since the order in which the pool hands them out isn't part
    // of the rule. A newly made part would not be in the list.
    CavePart* reused = parts->Get<CavePart>();
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), reused), hidden.end())
        << "hidden parts are back in the pool";
}

TEST_F(CavePartsTest, APartRestingInsideItsWindowStillSeesEveryChange) {
    // Well inside its window a part's check rests; what it would have seen any frame reaches it.
    player->transform()->setPosition({0, 0, 1000});
    CavePart* part = Place({60, 0, 1200});
    // A few quiet frames let the part's check settle into its rest before something changes;
    // without them the test would only cover a freshly placed part.
    world.RunFrames(3);
    ASSERT_TRUE(Shown(part));
    Engine::GameObject* model = part->ActiveStructure()._caveStructureObject.get();
    model->SetActive(false);
    world.RunFrame();
    EXPECT_TRUE(Shown(part)) << "a model hidden by others is shown again";
    player->transform()->setPosition({450, 0, 1100});
    world.RunFrame();
    EXPECT_TRUE(Shown(part)) << "still inside: 450 to the side, 100 behind";
    // The part stands at x 60, so the distance is 561 - 60 = 501, one past the side limit.
    player->transform()->setPosition({561, 0, 1100});
    world.RunFrame();
    EXPECT_FALSE(Shown(part)) << "501 to the side";

    player->transform()->setPosition({0, 0, 1000});
    CavePart* ahead = Place({60, 0, 1300});
    world.RunFrames(3);
    ASSERT_TRUE(Shown(ahead));
    // This time the part moves and the player stands still, so watching the player alone would not
    // be enough to notice it.
    ahead->transform()->setPosition({60, 0, 5000});
    world.RunFrame();
    EXPECT_FALSE(Shown(ahead)) << "moved out of its window";

    CavePart* behind = Place({60, 0, 1300});
    world.RunFrames(3);
    // The player crosses the rest of the window within a single frame and ends one unit beyond the
    // backward distance, so the part gets no gradual approach to react to.
    player->transform()->setPosition({0, 0, 1300 + caves->_backwardDeactivationDistance + 1});
    world.RunFrame();
    EXPECT_FALSE(Shown(behind)) << "a jump of the player leaves it just beyond its window behind";
}

TEST_F(CavePartsTest, MainCoursePartsStayWhileThePlayerIsMoved) {
    player->transform()->setPosition({0, 0, 1000});
    // Both parts stand 900 behind the player, outside the window, and differ only in their type.
    CavePart* wall = Place({60, 0, 100});
    CavePart* portalWall = Place({60, 0, 100}, StructureType::PortalWall);
    const Content::Library library{VANTORA_SOURCE_DATA_DIR};
    // The player is built by hand, so the delay that keeps its position untracked after a revive
    // has to be read from the shipped data.
    player->_reviveTrackingDelay = static_cast<float>(
        library.File("player.json").Field("playerMovement").Field("_reviveTrackingDelay").Number());
    player->TrackUIButtonAction(UIButtonType::Revive);  // the player is being moved back
    ASSERT_FALSE(player->TrackPlayerPos());
    // Set once more so that both parts are 900 behind, whatever the revive did to the position.
    player->transform()->setPosition({0, 0, 1000});
    world.RunFrame();
    EXPECT_TRUE(Shown(wall)) << "behind the window, but kept";
    EXPECT_FALSE(Shown(portalWall)) << "bonus-world parts may go";

    wall->DeactivatableObject()->HideForReturn();
    EXPECT_TRUE(Shown(wall));
    wall->DeactivatableObject()->HideForRevive();
    EXPECT_FALSE(Shown(wall)) << "a revive clears its way, main course or not";
}

TEST_F(CavePartsTest, BonusWorldPartsAreWireframeAndKeepTheirColour) {
    CavePart* part = Place({60, 0, 100}, StructureType::PortalWall);
    auto* renderer = part->ActiveStructure()._caveStructureObject->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), kWireframe);
    // A recolour reaches the renderer through a property block, so having none shows that the call
    // left this part alone.
    part->UpdateView(Color::red(), false);
    EXPECT_FALSE(renderer->HasPropertyBlock());

    // The counterpart: the same call on a main course wall does change its colour, so the check
    // above isn't passing merely because the call does nothing.
    CavePart* wall = Place({60, 0, 130});
    auto* wallRenderer = wall->ActiveStructure()._caveStructureObject->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(wallRenderer->sharedMaterial(), kDiffuse);
    wall->UpdateView(Color::red(), false);
    EXPECT_EQ(wallRenderer->drawColor(), Color::red());
}

TEST_F(CavePartsTest, RecolouringAnimatesInRealTime) {
    CavePart* wall = Place({60, 0, 130});
    auto* renderer = wall->ActiveStructure()._caveStructureObject->GetComponent<Engine::MeshRenderer>();
    // Sets a known starting colour at once, so that anything between black and white later on can
    // only come from the animation.
    wall->UpdateView(Color::black(), false);
    Engine::Time::setTimeScale(0);
    wall->UpdateView(Color::white(), true);
    // The prefab's animation lasts half a second. Ten frames have to land inside it, and the
    // thirty that follow have to carry it past its end.
    world.RunFrames(10);
    Color halfway = renderer->drawColor();
    EXPECT_GT(halfway.r, 0.0f);
    EXPECT_LT(halfway.r, 1.0f);
    world.RunFrames(30);
    EXPECT_EQ(renderer->drawColor(), Color::white()) << "finished while paused";
    // The time scale is global, so it is restored for the tests that run after this one.
    Engine::Time::setTimeScale(1);
}

// Scene data promises a variant for every request; a part asked for one it lacks goes straight back.
TEST_F(CavePartsTest, RequestWithoutAVariantIsReportedAndReturned) {
    Engine::LogCapture log;
    // No variant lists Floor. The caller still gets a part back rather than null, but one that is
    // already inactive and in the pool.
    CavePart* part = Place({60, 0, 100}, StructureType::Floor);
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("no variant"));
    world.RunFrame();
    EXPECT_EQ(parts->Get<CavePart>(), part) << "reusable";
}

TEST_F(CavePartsTest, SetUpShowsOneVariantAndTurnsThePart) {
    Engine::Random::InitState(3);
    CavePart* part = Place({60, 0, 100});
    Engine::Quaternion first = part->transform()->localRotation();
    part->Setup(parts, player->transform(), 3000, 500, StructureType::Wall, 2);
    part->Rotate();
    int shown = 0;
    // Both variants serve walls and either may be picked, so the test counts the active models
    // instead of naming one.
    for (const CavePartData& variant : part->_cavePartsData)
        shown += variant._caveStructureObject->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(part->transform()->localScale(), Vector3(2, 2, 2));
    // A turn about y leaves the up vector where it was, so the first check below fixes the axis
    // and the second makes sure there was a new turn at all.
    Engine::Quaternion turned = part->transform()->localRotation();
    EXPECT_LT(Vector3::Distance(turned * Vector3::up(), Vector3::up()), 1e-5f)
        << "about the variant's y axis";
    EXPECT_GT(Engine::Quaternion::Angle(turned, first), 0.01f) << "by a new angle";
}

// ------------------------------------------------------------------------------- colouring

class CaveColoursTest : public CavesTest {
protected:
    // The theme is in place before the straight path is laid, and the path is exactly 1000 long,
    // so a part's z divided by 1000 is its place on the gradient.
    void SetUp() override {
        CavesTest::SetUp();
        themes =
            Engine::GameObject::Create("ColorSchemeManager")->AddComponent<ColorScheme::ColorSchemeManager>();
        ColorScheme::LevelThemeData theme;
        // Black to white makes the red channel read as the fraction of the level covered, while
        // the all-red night gradient gives the same colour everywhere.
        theme._gradientDayTheme = Engine::Gradient::Between(Color::black(), Color::white());
        theme._gradientNightTheme = Engine::Gradient::Between(Color::red(), Color::red());
        themes->_levelDatas.push_back(theme);
        LayStraightPath({0, 0, 0}, 1000);
    }
    // Reads the colour the chosen variant is drawn with, not that of the shared material, which is
    // common to the parts.
    static Color ColourOf(const CavePart* part) {
        return part->ActiveStructure()
            ._caveStructureObject->GetComponent<Engine::MeshRenderer>()
            ->drawColor();
    }

    ColorScheme::ColorSchemeManager* themes = nullptr;
};

TEST_F(CaveColoursTest, PartsTakeTheGradientAtTheirPlaceAlongTheLevel) {
    // A quarter of the way along, 250 / 1000, gives 0.25. The part at 1400 lies past the end and
    // takes the gradient's last colour.
    CavePart* quarter = caves->GenerateItem({50, 0, 250}, StructureType::Wall);
    CavePart* beyond = caves->GenerateItem({50, 0, 1400}, StructureType::Wall);
    EXPECT_NEAR(ColourOf(quarter).r, 0.25f, 1e-5f);
    EXPECT_EQ(ColourOf(beyond), Color::white());

    PlayerData::setNightMode(true);
    // These walls are placed after the switch to night, so they take the night gradient from the
    // start without any recolouring.
    caves->UpdateGeneratedPoints({0, 200, 0});
    ASSERT_FALSE(caves->SummaryGeneratedPoints().empty());
    EXPECT_EQ(ColourOf(caves->SummaryGeneratedPoints().back().CavePart()), Color::red())
        << "the night gradient";
    // Night mode is static state that outlives the fixture's objects, so it is switched back for
    // later tests.
    PlayerData::setNightMode(false);
}

TEST_F(CaveColoursTest, ThemeChangeRecoloursPlacedPartsWithAnimation) {
    caves->UpdateGeneratedPoints({0, 200, 0});
    // The entry refers into the generator's own list, so the part is taken from it before any
    // frame can change that list.
    const WallPartGeneratedData& entry = caves->SummaryGeneratedPoints().front();
    CavePart* part = entry.CavePart();
    Color before = ColourOf(part);
    PlayerData::setNightMode(true);
    // Hands the theme to the generator directly; this call is what starts the recolouring, after
    // night mode has been switched.
    caves->SetTheme(themes->_levelDatas[0]);
    EXPECT_EQ(ColourOf(part), before) << "animated, not at once";
    // Forty frames outlast the half second animation, as in RecolouringAnimatesInRealTime.
    world.RunFrames(40);
    EXPECT_EQ(ColourOf(part), Color::red());
    PlayerData::setNightMode(false);
}
