/*
 * Checks how a level is filled with structures and how the pending points turn into live objects
 * as the player advances. Layout sets level and seed, then has the path generated, which makes the
 * generator lay a new list of points, each a position paired with its table row; tests walk that
 * list in order. Rows and probabilities must be changed before Layout, since the list is built
 * from them. Movement is simulated by calling UpdateStructuresPositions with a chosen player
 * position, which takes points off the list. The table tests damage scratch data and read the
 * start-up error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/course/Branch.h"
#include "game/course/CurvedPath.h"
#include "game/course/StructuresGenerator.h"
#include "game/flow/GameManager.h"
#include "game/structures/Structure.h"
#include "tests/content/ContentTest.h"

using namespace Vantora;
using Engine::Vector3;
using Type = GeneratedStructureType;

namespace {

// The Main scene from the shipped data; each layout is laid by announcing a new path.
class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.BuildMain();
        scene.world.RunFrames(1);
        path = Engine::FindObjectOfType<CurvedPath>();
        generator = Engine::FindObjectOfType<StructuresGenerator>();
        ASSERT_TRUE(path && generator);
    }

    // Level and seed go in before GeneratePath, because the layout is drawn while the path is
    // announced. The reference returned is to the generator's own list, so another Layout or an
    // update changes what the caller sees.
    const std::vector<StructuresGenerator::Point>& Layout(int level, uint32_t seed) {
        GameManager::setLevel(level);
        Engine::Random::InitState(seed);
        path->GeneratePath();
        return generator->Points();
    }

    // Returns the generator's own row, so an edit made through it applies to the layouts that
    // follow. A missing type is recorded as a failure and the first row is returned, as a
    // reference must refer to something.
    GeneratedStructure& Row(Type type) {
        for (GeneratedStructure& row : generator->_generatedStructuresInfo)
            if (row.Type() == type) return row;
        ADD_FAILURE() << "no row of type " << Engine::NameOf(type);
        return generator->_generatedStructuresInfo.front();
    }

    // The shooters open with the other obstacles from level 0.
    void OpenShooters() {
        for (Type type : {Type::Enemy, Type::Turrets}) {
            Row(type)._enabled = true;
            Row(type)._minLevel = 0;
        }
    }

    // Works by exclusion: rings, trees, bonuses and portals are named, and a kind not in the list
    // counts as an obstacle, a newly added one included.
    static bool IsObstacle(Type type) {
        return type != Type::Ring && type != Type::Trees_1 && type != Type::Trees_2 && type != Type::Shield &&
               type != Type::Magnet && type != Type::Arrow && type != Type::Portal;
    }

    VantoraTest::ContentWorld scene;
    CurvedPath* path = nullptr;
    StructuresGenerator* generator = nullptr;
};

TEST_F(GeneratorTest, TheShippedTableLaysEveryKindItOpensAtLevelZero) {
    std::set<std::string> kinds;
    for (uint32_t seed = 1; seed <= 20; ++seed)
        for (const auto& [at, row] : Layout(0, seed)) kinds.insert(Engine::NameOf(row->Type()));
    for (const char* kind : {"Birds", "Rock", "Ring", "Trees_1", "Trees_2", "Magnet", "Arrow", "Shield"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    for (const char* kind : {"Enemy", "Turrets", "Pipes", "LaserNet", "Portal"})
        EXPECT_FALSE(kinds.count(kind)) << kind << " opens at a later level";
}

// Beside the ring line a bonus stands where the draw falls within _bonusProbability: never at 0,
// wherever the spacing allows at 1, and in between at a share in between.
TEST_F(GeneratorTest, BonusesStandAsOftenAsTheirProbabilitySays) {
    auto bonuses = [&](float probability) {
        generator->_bonusProbability = probability;
        int count = 0;
        for (uint32_t seed = 1; seed <= 10; ++seed)
            for (const auto& [at, row] : Layout(0, seed)) count += row->Bonus() && row->Type() != Type::Ring;
        return count;
    };
    const int never = bonuses(0), half = bonuses(0.5f), always = bonuses(1);
    EXPECT_EQ(never, 0);
    EXPECT_GT(half, 0);
    EXPECT_GT(always, half);
}

TEST_F(GeneratorTest, ALevelNeverOpensWithAShooter) {
    OpenShooters();
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        for (const auto& [at, row] : Layout(0, seed)) {
            if (!IsObstacle(row->Type())) continue;
            EXPECT_FALSE(IsShooter(row->Type()))
                << "seed " << seed << " opens with " << Engine::NameOf(row->Type());
            break;
        }
    }
}

TEST_F(GeneratorTest, EveryEnemyIsPrecededByAShieldAndTurretsHalfTheTime) {
    OpenShooters();
    int enemies = 0, turrets = 0, shieldedTurrets = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Remembers a shield since the last obstacle. Shield, Ring, Enemy passes because a ring
        // does not clear the flag; Shield, Rock, Enemy fails, since the rock has used the shield
        // up.
        bool shield = false;
        for (const auto& [at, row] : Layout(30, seed)) {
            Type type = row->Type();
            if (type == Type::Shield) shield = true;
            if (!IsObstacle(type)) continue;
            if (type == Type::Enemy) {
                ++enemies;
                EXPECT_TRUE(shield) << "seed " << seed << ": an enemy at z " << at.z
                                    << " without a shield before it";
            }
            if (type == Type::Turrets) {
                ++turrets;
                shieldedTurrets += shield ? 1 : 0;
            }
            shield = false;
        }
    }
    // Enough samples are required first, as a share of a handful would mean little. The share may
    // then lie between 0.3 and 0.7: 24 shielded of 50, or 0.48, passes.
    ASSERT_GT(enemies, 20);
    ASSERT_GT(turrets, 40);
    EXPECT_NEAR(static_cast<float>(shieldedTurrets) / static_cast<float>(turrets), 0.5f, 0.2f);
}

TEST_F(GeneratorTest, ARowOpensAtItsLevelAndNotBefore) {
    Row(Type::Birds)._minLevel = 3;
    Row(Type::Arrow)._minLevel = 3;
    for (int level : {0, 1, 2, 3}) {
        int birds = 0, arrows = 0;
        for (uint32_t seed = 1; seed <= 12; ++seed)
            for (const auto& [at, row] : Layout(level, seed)) {
                birds += row->Type() == Type::Birds;
                arrows += row->Type() == Type::Arrow;
            }
        if (level < 3) {
            EXPECT_EQ(birds, 0) << "level " << level;
            EXPECT_EQ(arrows, 0) << "level " << level;
        } else {
            EXPECT_GT(birds, 0);
            EXPECT_GT(arrows, 0);
        }
    }
}

// Obstacles and trees keep 3 x 150 from the start along the path and stop 150 before the level's
// length; rings and bonuses stop short of the finish less 150 and at 85 % of the spline.
TEST_F(GeneratorTest, NothingStandsWithinTheMarginsOfTheStartAndTheFinish) {
    for (int level : {0, 30}) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            const auto& points = Layout(level, seed);
            Branch* branch = path->GeneratedBranch();
            // The margins are distances along the path, turned into z here because the points are
            // compared by z. On a winding path 450 along the branch need not equal 450 in z.
            float first = branch->EvaluatePosition(3 * 150)->z;
            float last = branch->EvaluatePosition(path->LevelLength() - 150)->z;
            float finish = path->StartPoint().z + path->LevelLength();
            // The branch takes a distance but the path takes a fraction of its spline, here 0.85.
            // Whichever limit comes first along z ends the rings.
            float ringsEnd = std::min(finish - 150, path->EvaluatePosition(0.85f).z);
            int rings = 0;
            for (const auto& [at, row] : points) {
                std::string what = "level " + std::to_string(level) + " seed " + std::to_string(seed) + " " +
                                   Engine::NameOf(row->Type()) + " at z " + std::to_string(at.z);
                Type type = row->Type();
                if (type == Type::Ring) {
                    ++rings;
                    EXPECT_LT(at.z, ringsEnd + 1e-3f) << what;
                } else if (type == Type::Shield) {
                    // Beside its ring as a bonus, or a little before the obstacle ahead of a shooter.
                    bool besideRings = at.z < ringsEnd + 12.001f && at.z >= 3 * 150 - 12.001f;
                    bool beforeShooter = at.z >= first - 60.001f && at.z <= last - 29.999f;
                    EXPECT_TRUE(besideRings || beforeShooter) << what;
                } else if (row->Bonus()) {
                    // Beside its ring, by up to the bonus offset.
                    EXPECT_LT(at.z, ringsEnd + 12.001f) << what;
                    EXPECT_GE(at.z, 3 * 150 - 12.001f) << what;
                } else {
                    EXPECT_GE(at.z, first - 1e-3f) << what;
                    EXPECT_LE(at.z, last + 1e-3f) << what;
                }
            }
            // Rings step by a fraction of the spline up to 0.85, and one more is allowed for the
            // start. A step of 0.02 would give 42 + 1, at most 43.
            EXPECT_LE(rings, static_cast<int>(0.85f / generator->_spaceBetweenCoins) + 1);
            EXPECT_GT(rings, 10);
        }
    }
}

// A ring 199 from the player's altitude keeps its height; at 200 it comes to the player's. Other
// kinds follow the player every frame: in steep flight by the whole fixed offset.
TEST_F(GeneratorTest, PendingRingsFollowThePlayerFromTwoHundredAwayAndObstaclesAlways) {
    Layout(0, 3);
    // Looks the point up again on each call and returns a copy, so each check sees the height
    // after the latest update. With no match the row is null, which the assertion below catches.
    auto find = [&](bool ring) -> StructuresGenerator::Point {
        for (const auto& point : generator->Points())
            if ((point.second->Type() == Type::Ring) == ring) return point;
        return {};
    };
    ASSERT_TRUE(find(true).second && find(false).second);
    const float far = -1e5f;  // nothing comes within reach
    float y0 = find(true).first.y;
    // Moves the player away from zero height on the ring's own side: a ring at -30 is tested
    // against players at -229 and -230.
    float away = y0 >= 0 ? 1.0f : -1.0f;

    generator->UpdateStructuresPositions({0, y0 + away * 199, far}, true, 0);
    EXPECT_EQ(find(true).first.y, y0) << "199 away";
    generator->UpdateStructuresPositions({0, y0 + away * 200, far}, true, 0);
    EXPECT_EQ(find(true).first.y, y0 + away * 200) << "200 away";

    // The flag says climbing or diving and sets the sign of the offset; the last argument is the
    // steepness. At 1 the whole y offset applies, and at 0.5 the height stays between 50 and 50
    // plus the x offset.
    generator->UpdateStructuresPositions({0, 50, far}, true, 1);
    EXPECT_FLOAT_EQ(find(false).first.y, 50 + generator->_offsetFromPlayerPos.y) << "climbing steeply";
    generator->UpdateStructuresPositions({0, 50, far}, false, 1);
    EXPECT_FLOAT_EQ(find(false).first.y, 50 - generator->_offsetFromPlayerPos.y) << "diving steeply";
    generator->UpdateStructuresPositions({0, 50, far}, true, 0.5f);
    EXPECT_GE(find(false).first.y, 50);
    EXPECT_LE(find(false).first.y, 50 + generator->_offsetFromPlayerPos.x) << "shallow flight";
}

TEST_F(GeneratorTest, PointsGoLiveWithinReachAndGoBackWhenFarBehind) {
    const auto& points = Layout(0, 2);
    // Taken now because points refers to the generator's list, which shrinks when points go live.
    size_t total = points.size();
    float reach = generator->_activationDistance;
    Vector3 player(0, 0, 400);
    size_t near = 0;
    for (const auto& [at, row] : points) near += at.z - player.z <= reach;
    ASSERT_GT(near, 0u);
    // The budget is raised to the full count so that one update can activate everything within
    // reach; otherwise near might not be matched in a single call.
    generator->_maxActivationsPerFrame = static_cast<int32_t>(total);
    generator->UpdateStructuresPositions(player, true, 0);
    EXPECT_EQ(generator->Structures().size(), near);
    EXPECT_EQ(generator->Points().size(), total - near);
    for (const auto& structure : generator->Structures()) EXPECT_TRUE(structure->gameObject()->activeSelf());

    // Far ahead: everything went live, and what lies 200 or more behind went back.
    generator->UpdateStructuresPositions({0, 0, 1e5f}, true, 0);
    EXPECT_TRUE(generator->Points().empty());
    EXPECT_TRUE(generator->Structures().empty());
}

// A new level's first stretch goes live a few structures a frame, in the layout's order, so no
// frame carries all of them; the rest keep following the player meanwhile.
TEST_F(GeneratorTest, NoMoreThanTheBudgetGoesLiveInOneFrame) {
    const auto& points = Layout(0, 2);
    size_t near = 0;
    for (const auto& [at, row] : points) near += at.z <= generator->_activationDistance;
    ASSERT_GT(near, 3u);
    generator->_maxActivationsPerFrame = 3;
    // Positions are copied before the update, which removes the points that go live from the list
    // they are read from.
    std::vector<Vector3> expected;
    for (const auto& [at, row] : points)
        if (at.z <= generator->_activationDistance && expected.size() < 3) expected.push_back(at);
    generator->UpdateStructuresPositions({0, 0, 0}, true, 0);
    ASSERT_EQ(generator->Structures().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(generator->Structures()[i]->transform()->position().z, expected[i].z);
    // Starts at 1 for the update already made above. The cap of 100 ends the loop if activation
    // stalls.
    int frames = 1;
    while (generator->Structures().size() < near && frames < 100) {
        generator->UpdateStructuresPositions({0, 0, 0}, true, 0);
        ++frames;
    }
    EXPECT_EQ(generator->Structures().size(), near);
    // Rounds up: ten points at three a frame take (10 + 2) / 3 = 4 frames, the last carrying one.
    EXPECT_EQ(frames, static_cast<int>((near + 2) / 3));
}

TEST(StructureTable, ATableThatCannotLayOutALevelIsRefusedAtTheStart) {
    VantoraTest::ScratchData data;
    struct Case {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> change;
    };
    // The return type is written out so that the table is edited in place; without it the lambda
    // would return a copy.
    auto rows = [](nlohmann::ordered_json& j) -> nlohmann::ordered_json& {
        return j["structuresGenerator"]["_generatedStructuresInfo"];
    };
    const Case cases[] = {
        {"only shooters open at level 0",
         [&](nlohmann::ordered_json& j) {
             // Two passes: the first moves Birds and Rock out of level 0, the second opens the
             // shooters there, which leaves no other obstacle to begin a level with.
             for (auto& row : rows(j))
                 if (row["_generatedStructureType"] == "Birds" || row["_generatedStructureType"] == "Rock")
                     row["_minLevel"] = 9;
             for (auto& row : rows(j))
                 if (row["_generatedStructureType"] == "Turrets" ||
                     row["_generatedStructureType"] == "Enemy") {
                     row["_enabled"] = true;
                     row["_minLevel"] = 0;
                 }
         }},
        {"one kind of obstacle",
         [&](nlohmann::ordered_json& j) {
             for (auto& row : rows(j))
                 if (row["_generatedStructureType"] == "Rock") row["_enabled"] = false;
         }},
        {"no shield",
         [&](nlohmann::ordered_json& j) {
             auto& r = rows(j);
             // After an erase the next row slides into slot i, so i steps back before the loop
             // advances it. At i = 0 the unsigned index wraps and the increment brings it back to
             // 0.
             for (size_t i = 0; i < r.size(); ++i)
                 if (r[i]["_generatedStructureType"] == "Shield") r.erase(i--);
         }},
    };
    for (const Case& c : cases) {
        VantoraTest::ScratchData scratch;
        scratch.Edit("structures.json", c.change);
        std::string error = VantoraTest::StartError(scratch.dir());
        EXPECT_NE(error.find("structures.json: field '"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("_generatedStructuresInfo"), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace

namespace {

// Every kind the containers build has a row in the table: a kind dropped from the data is caught at
// the start, by name, instead of being built into every container and never placed.
TEST(StructureTable, AKindBuiltButMissingFromTheTableIsRefusedAtTheStart) {
    VantoraTest::ScratchData scratch;
    // The row is removed, not disabled, so the containers still build a Portal that the table no
    // longer knows.
    scratch.Edit("structures.json", [](nlohmann::ordered_json& j) {
        auto& rows = j["structuresGenerator"]["_generatedStructuresInfo"];
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]["_generatedStructureType"] == "Portal") rows.erase(i--);
    });
    std::string error = VantoraTest::StartError(scratch.dir());
    EXPECT_NE(error.find("_generatedStructuresInfo"), std::string::npos) << error;
    EXPECT_NE(error.find("has no row for Portal"), std::string::npos) << error;
}

}  // namespace
