/*
 * Exercises the physics module end to end through real game objects: layer filtering, ray, overlap
 * and sweep queries, contact callbacks, body motion and joints. A test builds objects through the
 * fixture's helpers, advances time in fixed steps, then compares names, distances, poses and
 * recorded callbacks with worked-out values. The logging components append to one global event
 * list, so a test clears it before a phase it wants to judge alone. Object creation takes no world
 * argument; where a test case declares its own pair of worlds, the objects made after that live in
 * the inner pair, and the inner physics must be the one stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

// Seconds per step. Many expected values follow from it: 50 units per second cover 50 * 0.02 = 1
// unit in a step, and 100 steps are two seconds.
constexpr float kStep = 0.02f;

// One list for every logger, so a comparison checks the order of callbacks across objects as well
// as their number.
std::vector<std::string> g_events;

// Records contact callbacks as "<own object> collision|trigger <other collider's object>".
class ContactLog : public Component {
public:
    // Optional hooks, empty unless a test sets them. They run after the event has been recorded,
    // so a hook that destroys objects cannot lose the entry that led to it.
    std::function<void(const Collision&)> onCollision;
    std::function<void(Collider*)> onTrigger;
    void OnCollisionEnter(const Collision& c) override {
        g_events.push_back(gameObject()->name() + " collision " + c.gameObject->name());
        // Copied before the hook runs, since the hook may destroy the objects taking part.
        last = c;
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter(Collider* other) override {
        g_events.push_back(gameObject()->name() + " trigger " + other->gameObject()->name());
        if (onTrigger) onTrigger(other);
    }
    // The latest collision, kept so that a test can inspect it after the step has returned.
    // Trigger callbacks leave it unchanged.
    Collision last;
};

// The tolerance applies to each axis on its own, not to the distance between the points. A
// tolerance of 0 asks for equal components.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Keeps the order and any duplicates of the input, so comparing the result checks the query's
// ordering too.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->gameObject()->name());
    return out;
}

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject()->name());
    return out;
}

class PhysicsTest : public ::testing::Test {
protected:
    // The list is global and outlives the fixture, so events from an earlier test would otherwise
    // be counted here.
    void SetUp() override { g_events.clear(); }

    void Step(int steps = 1) {
        // Advances the fixture's own physics world. Tests that declare a local one call its
        // FixedStep directly instead.
        for (int i = 0; i < steps; ++i) physics.FixedStep(kStep);
    }
    // `position` is local to the parent, when there is one.
    GameObject* Make(const std::string& name, Vector3 position, int layer = 0, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // Layer and position are set before the helpers below add a collider, so the collider
        // starts out with both in place.
        go->setLayer(layer);
        go->transform()->setLocalPosition(position);
        return go;
    }
    // Size is the full edge length, not half of it: size 2 at z = 10 spans 9 to 11.
    BoxCollider* AddBox(GameObject* go, Vector3 size = Vector3::one(), bool trigger = false) {
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return box;
    }
    SphereCollider* AddSphere(GameObject* go, float radius = 0.5f, bool trigger = false) {
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->setRadius(radius);
        sphere->setIsTrigger(trigger);
        return sphere;
    }
    // The gravity flag matters for dynamic bodies; a kinematic one goes where it is told and does
    // not fall.
    Rigidbody* AddBody(GameObject* go, bool kinematic, bool gravity = true) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setIsKinematic(kinematic);
        rb->setUseGravity(gravity);
        return rb;
    }

    // The order of these two members matters: members are destroyed in reverse, so the physics
    // goes first, while the world and its objects still exist. The case-local pairs in the tests
    // are declared in the same order.
    World world;
    PhysicsWorld physics;
};

// ---------------------------------------------------------------- layers

TEST_F(PhysicsTest, LayerNamesMasksAndTheMatrix) {
    LayerMask::SetLayerName(8, "Walls");
    LayerMask::SetLayerName(9, "Player");
    EXPECT_EQ(LayerMask::NameToLayer("Walls"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    // An unknown name gives -1, which is not a usable layer number and must not be shifted into a
    // mask.
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Player");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    // The unknown name adds no bit: 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Walls", "Player", "Nowhere"}), (1 << 8) | (1 << 9));
    {
        LogCapture log;
        // Layers run from 0 to 31, one per bit of the mask, so 32 is refused and the name stays
        // unknown.
        LayerMask::SetLayerName(32, "Beyond");
        EXPECT_EQ(LayerMask::NameToLayer("Beyond"), -1);
    }

    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8)) << "the matrix is symmetric";
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    // Set as (8, 9) and cleared as (9, 8), with each read using the opposite order, so both
    // directions of the matrix are covered.
    Physics::IgnoreLayerCollision(9, 8, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

TEST_F(PhysicsTest, ExcludedPairsNeverReachTheNarrowPhase) {
    struct Case {
        const char* name;
        bool firstHasBody, ignore;
        // Expected for broadphase pairs and touching manifolds alike: the boxes overlap, so a pair
        // that survives filtering also touches.
        int pairs;
        // Two for one touching pair, because both objects carry a logger and each hears the
        // contact once.
        size_t events;
    };
    const Case cases[] = {
        {"body against static, allowed", true, false, 1, 2},
        {"body against static, layers ignored", true, true, 0, 0},
        {"static against static", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh worlds for each case, so boxes left from one case cannot pair with those of the
        // next.
        World caseWorld;
        PhysicsWorld casePhysics;
        g_events.clear();
        // Written in every case, true or false, so the setting of the previous case does not carry
        // over. The last case allows the layers and still expects no pair, which leaves the
        // missing body as the reason.
        Physics::IgnoreLayerCollision(10, 11, c.ignore);
        GameObject* a = Make("A", {0, 0, 0}, 10);
        AddBox(a);
        if (c.firstHasBody) AddBody(a, false, false);
        a->AddComponent<ContactLog>();
        // A spans x from -0.5 to 0.5 and B from 0 to 1, so they already overlap by half a unit in
        // the first step.
        GameObject* b = Make("B", {0.5f, 0, 0}, 11);
        AddBox(b);
        b->AddComponent<ContactLog>();
        casePhysics.FixedStep(kStep);
        auto counters = casePhysics.counters();
        EXPECT_EQ(counters.broadphasePairs, c.pairs);
        EXPECT_EQ(counters.touchingManifolds, c.pairs);
        EXPECT_EQ(g_events.size(), c.events);
    }
}

TEST_F(PhysicsTest, ChildCollidersOfOneBodyKeepTheirOwnLayers) {
    // One body, two child boxes on different layers; only one of them may meet the wall's layer.
    Physics::IgnoreLayerCollision(9, 10);
    GameObject* body = Make("Body", {0, 0, 0});
    // Kinematic, so the overlap with the walls does not push the body away between the steps
    // below.
    AddBody(body, true);
    body->AddComponent<ContactLog>();
    AddBox(Make("Left", {-2, 0, 0}, 8, body->transform()));
    AddBox(Make("Right", {2, 0, 0}, 9, body->transform()));
    // The child boxes reach up to y = 0.5 and the walls begin at 0.3, so both sides overlap by 0.2
    // and the layers alone decide which pair counts.
    GameObject* leftWall = Make("LeftWall", {-2, 0.8f, 0}, 10);
    AddBox(leftWall);
    GameObject* rightWall = Make("RightWall", {2, 0.8f, 0}, 10);
    AddBox(rightWall);
    rightWall->AddComponent<ContactLog>();
    Step();
    // The body's object hears the contact of its child box. LeftWall has no logger and so adds
    // nothing, while RightWall has one and would show up here if the ignored pair got through.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Body collision LeftWall"}));
    EXPECT_EQ(physics.counters().touchingManifolds, 1) << "the ignored child pair produced contacts";

    // Changing the matrix re-filters pairs that already exist.
    g_events.clear();
    // Nothing moves from here on, so contacts can end and start again only through the matrix.
    Physics::IgnoreLayerCollision(8, 10);
    Step();
    EXPECT_EQ(physics.counters().touchingManifolds, 0);
    Physics::IgnoreLayerCollision(8, 10, false);
    Step();
    // The list was not cleared after the ignoring step, so a single entry also shows that this
    // step reported nothing.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Body collision LeftWall"}))
        << "touching again is a new start";
}

// ---------------------------------------------------------------- queries

class QueryTest : public PhysicsTest {
protected:
    // Along +z from the origin: a trigger at 4..6, a wall box at 9..11, a sphere at 19..21. Created in an
    // order that differs from their order in space.
    void SetUp() override {
        // The base version clears the event list; an override that left this call out would skip
        // that.
        PhysicsTest::SetUp();
        LayerMask::SetLayerName(8, "Walls");
        LayerMask::SetLayerName(9, "Ball");
        AddSphere(Make("Ball", {0, 0, 20}, 9), 1.0f);
        AddBox(Make("Wall", {0, 0, 10}, 8), {2, 2, 2});
        AddBox(Make("Gate", {0, 0, 5}, 0), {2, 2, 2}, true);
    }
};

TEST_F(QueryTest, RaycastAnswersHitsNearestFirst) {
    struct Case {
        const char* name;
        Vector3 origin;
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> hits;
        // Runs parallel to hits: entry i is the distance to the collider named in entry i.
        std::vector<float> distances;
    };
    const int walls = LayerMask::GetMask({"Walls"});
    // Defers to the physics world's own setting, under which the trigger Gate is found here.
    const auto all = QueryTriggerInteraction::UseGlobal;
    const Case cases[] = {
        {"everything",
         {0, 0, 0},
         Mathf::Infinity,
         Physics::AllLayers,
         all,
         {"Gate", "Wall", "Ball"},
         {4, 9, 19}},
        {"triggers ignored",
         {0, 0, 0},
         1e6f,
         Physics::AllLayers,
         QueryTriggerInteraction::Ignore,
         {"Wall", "Ball"},
         {9, 19}},
        {"walls only", {0, 0, 0}, Mathf::Infinity, walls, all, {"Wall"}, {9}},
        {"short ray", {0, 0, 0}, 8, Physics::AllLayers, all, {"Gate"}, {4}},
        {"starting inside the wall", {0, 0, 10}, Mathf::Infinity, Physics::AllLayers, all, {"Ball"}, {9}},
        {"missing to the side", {3, 0, 0}, Mathf::Infinity, Physics::AllLayers, all, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hits = Physics::RaycastAll(c.origin, Vector3::forward(), c.maxDistance, c.mask, c.triggers);
        // ASSERT leaves the test on a mismatch, so the indexing into the expected distances below
        // stays in range.
        ASSERT_EQ(Names(hits), c.hits);
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-3f);
            // The ray is unit length along +z, so the hit point lies exactly the distance ahead of
            // the origin. From inside the wall at z = 10 the ball's near side at 19 is 9 away, and
            // the wall itself is not reported.
            ExpectNear(hits[i].point, c.origin + Vector3::forward() * c.distances[i], 1e-3f);
            ExpectNear(hits[i].normal, Vector3::back(), 1e-3f);
        }
        // The single cast gets a direction three units long and must still pick the same first
        // collider as the unit-length cast above. With no hit expected, the result struct is not
        // read.
        RaycastHit first;
        EXPECT_EQ(
            Physics::Raycast(c.origin, Vector3::forward() * 3.0f, first, c.maxDistance, c.mask, c.triggers),
            !c.hits.empty());
        if (!c.hits.empty()) {
            EXPECT_EQ(first.collider, hits.front().collider);
        }
    }
}

// Results come in the order of creation, Ball, Wall, Gate, whatever their distance from the
// centre.
TEST_F(QueryTest, OverlapSphereAnswersCreationOrderAndFilters) {
    struct Case {
        const char* name;
        Vector3 center;
        float radius;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> found;
    };
    const auto global = QueryTriggerInteraction::UseGlobal;
    // A radius of 4.5 around z = 15 spans 10.5 to 19.5 and reaches into the wall, which ends at
    // 11, and the ball, which starts at 19; with 3.9 it spans 11.1 to 18.9 and meets neither. The
    // corner case is 0.3 off the wall's corner on each axis, 0.52 in a straight line, so a radius
    // of 0.5 misses although the bounding boxes overlap.
    const Case cases[] = {
        {"between wall and ball", {0, 0, 15}, 4.5f, Physics::AllLayers, global, {"Ball", "Wall"}},
        {"just short of both", {0, 0, 15}, 3.9f, Physics::AllLayers, global, {}},
        {"all three", {0, 0, 10}, 9.5f, Physics::AllLayers, global, {"Ball", "Wall", "Gate"}},
        {"triggers ignored",
         {0, 0, 10},
         9.5f,
         Physics::AllLayers,
         QueryTriggerInteraction::Ignore,
         {"Ball", "Wall"}},
        {"balls only", {0, 0, 10}, 9.5f, LayerMask::GetMask({"Ball"}), global, {"Ball"}},
        {"near a corner of the wall", {1.3f, 1.3f, 11.3f}, 0.5f, Physics::AllLayers, global, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)), c.found);
    }
    // Changes what UseGlobal means. The first call below relies on the default argument and now
    // skips the gate; the second asks for Collide, which overrides the setting.
    physics.setQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 0.5f)), std::vector<std::string>{});
    EXPECT_EQ(
        Names(Physics::OverlapSphere({0, 0, 5}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Collide)),
        std::vector<std::string>{"Gate"});
}

TEST_F(PhysicsTest, ShapesFollowTheirTransformsRotationAndScale) {
    // Each probe sphere lies just inside or just outside the shape only if rotation and scale are honoured.
    GameObject* box = Make("Box", {0, 0, 0});
    box->transform()->setRotation(Quaternion::Euler(0, 45, 0));
    AddBox(box, {2, 2, 2});
    GameObject* capsule = Make("Capsule", {10, 0, 0});
    auto* c = capsule->AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along x. The height of 3 includes the round caps, so it reaches
    // 1.5 to each side: a probe of radius 0.2 at 11.68 touches down to 11.48, one at 11.75 only to
    // 11.55.
    c->setDirection(0);
    c->setHeight(3);
    c->setRadius(0.5f);
    GameObject* sphere = Make("Sphere", {20, 0, 0});
    // Uneven scale: the radius grows with the largest axis, 0.5 * 2 = 1, while the centre offset
    // is scaled axis by axis and stays 1 up. The top is therefore at y = 2, between the reach of
    // the last two sphere probes, 1.95 and 2.05.
    sphere->transform()->setLocalScale({2, 1, 1});
    AddSphere(sphere, 0.5f)->setCenter({0, 1, 0});
    GameObject* hull = Make("Hull", {30, 0, 0});
    hull->transform()->setRotation(Quaternion::Euler(0, 45, 0));
    hull->transform()->setLocalScale({2, 2, 2});
    std::vector<Vector3> cube;
    // The eight corners of a unit cube. Scale 2 makes the half edge 1, and the 45 degree turn
    // brings a corner out to the square root of 2 along x.
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) cube.push_back({x, y, z});
    hull->AddComponent<MeshCollider>()->setPoints(cube);

    struct Probe {
        Vector3 center;
        float radius;
        std::vector<std::string> found;
    };
    const Probe probes[] = {
        {{1.35f, 0, 0}, 0.05f, {"Box"}},  // the turned box's corner reaches x = 1.414
        {{1.5f, 0, 0}, 0.05f, {}},
        {{11.68f, 0, 0}, 0.2f, {"Capsule"}},  // along x: the cap ends at 11.5
        {{11.75f, 0, 0}, 0.2f, {}},
        {{20, 1, 0}, 0.1f, {"Sphere"}},  // centre moved up by 1, radius scaled to 1
        {{20, 2.05f, 0}, 0.1f, {"Sphere"}},
        {{20, 2.15f, 0}, 0.1f, {}},
        {{31.35f, 0, 0}, 0.05f, {"Hull"}},  // scaled and turned cube: corner at x = 31.414
        {{31.5f, 0, 0}, 0.05f, {}},
    };
    // No step has run yet, so these probes also show that newly added colliders can be queried at
    // once.
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "probe at " << p.center.x << ", " << p.center.y);
        EXPECT_EQ(Names(Physics::OverlapSphere(p.center, p.radius)), p.found);
    }

    // Moving a static collider is seen once the physics catches up with transforms.
    Step();
    box->transform()->setPosition({0, 5, 0});
    // This box has already been through a step, so its new position is pulled in explicitly before
    // the queries.
    Physics::SyncTransforms();
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 5, 0}, 0.1f)), std::vector<std::string>{"Box"});
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.1f)), std::vector<std::string>{});
    // One enabled since the last step is followed at once (a pooled object placed after activation).
    GameObject* late = Make("Late", {50, 0, 0});
    AddBox(late);
    EXPECT_EQ(Names(Physics::OverlapSphere({50, 0, 0}, 0.1f)), std::vector<std::string>{"Late"});
    late->transform()->setPosition({60, 0, 0});
    // No step and no SyncTransforms since the move: a collider that has not been through a step
    // yet is brought up to date by the query itself.
    EXPECT_EQ(Names(Physics::OverlapSphere({60, 0, 0}, 0.1f)), std::vector<std::string>{"Late"});
}

TEST_F(PhysicsTest, CollidersAtRestFollowLaterMovesOfAParentAndLayerChanges) {
    // Only changed transforms are looked at in a step; a collider that rested for many still counts.
    GameObject* holder = Make("Holder", {0, 0, 0});
    // The wall's local position never changes in this test. Its world position changes through the
    // parent alone, which must count as a change of the wall too.
    GameObject* wall = Make("Wall", {1, 0, 0}, 0, holder->transform());
    AddBox(wall);
    Step(5);
    holder->transform()->setPosition({0, 10, 0});
    Step();
    EXPECT_EQ(Names(Physics::OverlapSphere({1, 10, 0}, 0.1f)), std::vector<std::string>{"Wall"})
        << "moved with its parent";
    Step(5);
    wall->setLayer(3);
    Step();
    // The old layer's bit must no longer find the wall and the new one must, so the filter data
    // has to follow the layer without any movement.
    EXPECT_TRUE(Physics::OverlapSphere({1, 10, 0}, 0.1f, 1 << 0).empty()) << "re-layered";
    EXPECT_EQ(Names(Physics::OverlapSphere({1, 10, 0}, 0.1f, 1 << 3)), std::vector<std::string>{"Wall"});
    // Read by someone else between steps, the pose still reports its next change.
    EXPECT_EQ(wall->transform()->position().y, 10.0f);
    holder->transform()->setPosition({0, 20, 0});
    Step();
    EXPECT_EQ(Names(Physics::OverlapSphere({1, 20, 0}, 0.1f, 1 << 3)), std::vector<std::string>{"Wall"});
    // Switching the parent off and on takes the wall out of the physics and back in, after which
    // moves of the parent must be tracked anew.
    holder->SetActive(false);
    holder->SetActive(true);
    holder->transform()->setPosition({0, 30, 0});
    Step();
    EXPECT_EQ(Names(Physics::OverlapSphere({1, 30, 0}, 0.1f, 1 << 3)), std::vector<std::string>{"Wall"})
        << "followed again after it rejoined";
}

TEST_F(QueryTest, SphereCastsSweepAndReportStartOverlaps) {
    AddSphere(Make("Pebble", {0.3f, 0, 0}), 0.2f);  // overlapped by the cast sphere at its start
    auto hits = Physics::SphereCastAll({0, 0, 0}, 0.5f, Vector3::forward());
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Pebble", "Gate", "Wall", "Ball"}));
    // An overlap at the start has no real point of impact, so it reports distance 0, a zero point
    // and a normal opposite to the cast.
    EXPECT_EQ(hits[0].distance, 0.0f);
    ExpectNear(hits[0].point, Vector3::zero(), 0);
    ExpectNear(hits[0].normal, Vector3::back(), 1e-6f);
    // The distance is how far the sphere's centre travels, so it is 0.5 less than to the face: 4 -
    // 0.5 = 3.5 for the gate. The first entry of both arrays belongs to Pebble and is skipped by
    // the loop.
    const float distances[] = {0, 3.5f, 8.5f, 18.5f};
    const Vector3 points[] = {{}, {0, 0, 4}, {0, 0, 9}, {0, 0, 19}};
    for (size_t i = 1; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, distances[i], 0.01f);
        ExpectNear(hits[i].point, points[i], 0.01f);
        ExpectNear(hits[i].normal, Vector3::back(), 0.01f);
    }

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Gate") << "a single cast skips what it starts in";
    ASSERT_TRUE(
        Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), hit, 100, LayerMask::GetMask({"Walls"})));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
    // Nothing is left to hit: Pebble is overlapped at the start, the gate is an ignored trigger
    // 3.5 away, and the limit of 3.4 ends well before the wall.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), hit, 3.4f, Physics::AllLayers,
                                     QueryTriggerInteraction::Ignore));
    // A sphere grazing the wall's edge from the side still meets it.
    auto side =
        Physics::SphereCastAll({1.4f, 0, 0}, 0.5f, Vector3::forward(), 100, LayerMask::GetMask({"Walls"}));
    // The sphere covers x from 0.9 to 1.9 and the wall ends at 1, so its edge is met although the
    // path of the centre at 1.4 passes beside it.
    EXPECT_EQ(Names(side), std::vector<std::string>{"Wall"});
}

TEST_F(QueryTest, BoxCastAllHonoursOrientation) {
    struct Case {
        const char* name;
        Quaternion orientation;
        std::vector<std::string> hits;
    };
    // A thin plank 4 long, dropped above the gap between gate and wall (z = 12.5).
    const Case cases[] = {
        {"across the course: misses", Quaternion::identity(), {}},
        {"along the course: lands on the wall", Quaternion::Euler(0, 90, 0), {"Wall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument holds half extents. Turned by 90 degrees, the plank spans z from
        // 10.5 to 14.5 and hangs over the wall, which ends at 11; unturned it covers 12.4 to 12.6
        // and falls through the gap.
        auto hits = Physics::BoxCastAll({0, 3, 12.5f}, {2, 0.1f, 0.1f}, Vector3::down(), c.orientation, 10);
        ASSERT_EQ(Names(hits), c.hits);
        if (!hits.empty()) {
            // The underside starts at 3 - 0.1 = 2.9 and the wall's top is at 1, which leaves 1.9
            // to fall.
            EXPECT_NEAR(hits[0].distance, 1.9f, 0.01f);
        }
    }
    auto below =
        Physics::BoxCastAll({0, 0, 10}, {0.5f, 0.5f, 0.5f}, Vector3::forward(), Quaternion::identity(), 20);
    // Like SphereCastAll, this keeps a collider the shape starts in, at distance 0, whereas
    // RaycastAll leaves it out.
    EXPECT_EQ(Names(below), (std::vector<std::string>{"Wall", "Ball"})) << "starting inside the wall";
    EXPECT_EQ(below[0].distance, 0.0f);
}

TEST_F(PhysicsTest, QueriesBetweenStepsSeeBodiesWhereTheStepLeftThem) {
    // Zig-zagging a whole unit per step: the box it had before a step says nothing about where it is.
    GameObject* ball = Make("Ball", {0, 10, 0});
    AddSphere(ball, 0.5f);
    Rigidbody* rb = AddBody(ball, false, false);
    for (int i = 0; i < 20; ++i) {
        // 50 units per second for 0.02 s is one unit, so even steps end at x = 1 and odd ones back
        // at 0. With gravity off the height stays 10.
        rb->setVelocity({i % 2 == 0 ? 50.0f : -50.0f, 0, 0});
        Step();
        float x = ball->transform()->position().x;
        EXPECT_NEAR(x, i % 2 == 0 ? 1.0f : 0.0f, 1e-3f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 20, 0}, Vector3::down(), hit)) << "after step " << i;
        // The ray starts at y = 20 and the ball's top is at 10.5.
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
        EXPECT_EQ(hit.rigidbody, rb);
        EXPECT_EQ(hit.transform, ball->transform());
    }
}

// ---------------------------------------------------------------- contacts

TEST_F(PhysicsTest, KinematicMoveStartsOneContactPerTouch) {
    struct Case {
        bool trigger;
        // The events of a single touch, in order: Block, created first, is told first.
        std::vector<std::string> onePass;
    };
    const Case cases[] = {
        {false, {"Block collision Mover", "Mover collision Block"}},
        {true, {"Block trigger Mover", "Mover trigger Block"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger ? "trigger" : "solid");
        World caseWorld;
        PhysicsWorld casePhysics;
        g_events.clear();
        GameObject* block = Make("Block", {0, 0, 5});
        AddBox(block, {2, 2, 2}, c.trigger);
        block->AddComponent<ContactLog>();
        GameObject* mover = Make("Mover", {0, 0, 0});
        AddSphere(mover, 0.5f);
        Rigidbody* rb = AddBody(mover, true);
        mover->AddComponent<ContactLog>();

        // Sets the target again before every step, so a repeated call holds the mover in place
        // while time passes. It is kinematic, so the solid block does not stop it.
        auto moveTo = [&](float z, int steps) {
            for (int i = 0; i < steps; ++i) {
                rb->MovePosition({0, 0, z});
                casePhysics.FixedStep(kStep);
            }
        };
        // The block's near face is at z = 4. At 3.3 the sphere's front is at 3.8 and short of it;
        // at 4.2 it is at 4.7 and inside.
        moveTo(3.3f, 3);
        EXPECT_TRUE(g_events.empty()) << "not touching yet";
        moveTo(4.2f, 5);
        EXPECT_EQ(g_events, c.onePass) << "once per start, not every step while touching";
        EXPECT_FLOAT_EQ(mover->transform()->position().z, 4.2f) << "the move reaches the transform";
        // Separating adds no entry, as the logger records starts only, hence still two events.
        moveTo(0, 2);
        EXPECT_EQ(g_events.size(), 2u);
        moveTo(4.2f, 2);
        EXPECT_EQ(g_events.size(), 4u) << "touching again after separating is a new start";
    }
}

TEST_F(PhysicsTest, FallingBodyReportsItsImpact) {
    GameObject* floor = Make("Floor", {0, -0.5f, 0});
    AddBox(floor, {20, 1, 20});
    floor->AddComponent<ContactLog>();
    GameObject* ball = Make("Ball", {0, 2, 0});
    AddSphere(ball, 0.5f);
    Rigidbody* rb = AddBody(ball, false);
    auto* log = ball->AddComponent<ContactLog>();
    // Two seconds: the fall takes a little over half a second, and the rest lets the ball settle,
    // during which the lasting contact must not be reported again.
    Step(100);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Floor collision Ball", "Ball collision Floor"}));
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f) << "resting on the floor";
    EXPECT_EQ(log->last.collider, floor->GetComponent<BoxCollider>());
    // The floor has no body, so the rigidbody is null and the transform is that of the floor's own
    // object.
    EXPECT_EQ(log->last.rigidbody, nullptr);
    EXPECT_EQ(log->last.transform, floor->transform());
    ASSERT_GT(log->last.contactCount(), 0);
    // The normal points from the other collider towards the one being told, here from the floor up
    // to the ball.
    ExpectNear(log->last.GetContact(0).normal, Vector3::up(), 1e-3f);
    EXPECT_EQ(log->last.GetContact(0).thisCollider, ball->GetComponent<SphereCollider>());
    // Fell 1.5: about 5.4 units per second at impact; the floor comes up at the ball.
    EXPECT_NEAR(log->last.relativeVelocity.y, 5.4f, 0.3f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0, 0.05f);
}

TEST_F(PhysicsTest, CallbacksReachDisabledComponentsButNotInactiveObjects) {
    GameObject* mover = Make("Mover", {0, 0, 0});
    AddSphere(mover, 0.5f);
    Rigidbody* rb = AddBody(mover, true);
    // Disabling the logger does not silence it: contact callbacks still arrive, as the first
    // expected event shows.
    mover->AddComponent<ContactLog>()->setEnabled(false);
    GameObject* shown = Make("Shown", {0, 0, 3});
    AddBox(shown);
    GameObject* hidden = Make("Hidden", {0, 0, 3});
    AddBox(hidden);
    hidden->AddComponent<ContactLog>();
    // Three boxes share one place, and two are out of play for different reasons: here the whole
    // object is inactive, below just the collider is disabled.
    hidden->SetActive(false);
    GameObject* off = Make("Off", {0, 0, 3});
    AddBox(off)->setEnabled(false);
    off->AddComponent<ContactLog>();

    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 3}, 0.1f)), std::vector<std::string>{"Shown"});
    // Puts the sphere's front at 2.7, past the boxes' near face at 2.5.
    rb->MovePosition({0, 0, 2.2f});
    Step();
    EXPECT_EQ(g_events, std::vector<std::string>{"Mover collision Shown"});

    g_events.clear();
    hidden->SetActive(true);
    off->GetComponent<BoxCollider>()->setEnabled(true);
    // The mover has not moved, so the new contacts come from enabling alone. Shown was touching
    // already and is not reported a second time.
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Mover collision Hidden", "Hidden collision Mover",
                                                  "Mover collision Off", "Off collision Mover"}));
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheBodyAbove) {
    GameObject* wall = Make("Wall", {0, 0, 5}, 3);
    AddBox(wall, {4, 4, 1});
    wall->AddComponent<ContactLog>();
    GameObject* player = Make("Player", {0, 0, 0}, 1);
    Rigidbody* rb = AddBody(player, true);
    player->AddComponent<ContactLog>();
    GameObject* hull = Make("Hull", {0, 0, 0}, 2, player->transform());
    auto* solid = AddBox(hull, {1, 1, 1});
    hull->AddComponent<ContactLog>();
    GameObject* sensor = Make("Sensor", {0, 0, 1}, 2, player->transform());
    auto* trigger = AddSphere(sensor, 0.5f, true);
    sensor->AddComponent<ContactLog>();
    // Neither child has a body of its own, so both colliders belong to the one on the parent.
    EXPECT_EQ(solid->attachedRigidbody(), rb);
    EXPECT_EQ(trigger->attachedRigidbody(), rb);

    rb->MovePosition({0, 0, 3.2f});  // only the sensor, one ahead, reaches the wall
    Step();
    // The sensor is at z = 4.2 and reaches 4.7, past the wall's face at 4.5, while the solid box
    // stops at 3.7. The collider's own object hears the contact first, then the object holding its
    // body.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Wall trigger Sensor", "Sensor trigger Wall",
                                                  "Player trigger Wall"}));
    g_events.clear();
    rb->MovePosition({0, 0, 4.2f});
    Step();
    // The solid box now reaches 4.7. The sensor still overlaps the wall, so its trigger does not
    // start again.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Wall collision Hull", "Hull collision Wall",
                                                  "Player collision Wall"}));
    const Collision& seenByWall = wall->GetComponent<ContactLog>()->last;
    EXPECT_EQ(seenByWall.collider, solid);
    EXPECT_EQ(seenByWall.gameObject, hull) << "the other collider's own object";
    EXPECT_EQ(seenByWall.gameObject->layer(), 2);
    EXPECT_EQ(seenByWall.rigidbody, rb);
    // The collision mixes two levels: collider and gameObject name the child that was touched,
    // rigidbody and transform belong to the body above it.
    EXPECT_EQ(seenByWall.transform, player->transform());

    // Removing the body leaves the children as static colliders.
    Object::DestroyImmediate(rb);
    EXPECT_EQ(solid->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, TriggersOnADynamicBodyDoNotHoldItUp) {
    GameObject* floor = Make("Floor", {0, -0.5f, 0});
    AddBox(floor, {20, 1, 20});
    GameObject* ball = Make("Ball", {0, 3, 0});
    AddSphere(ball, 0.5f);
    AddBody(ball, false);
    ball->AddComponent<ContactLog>();
    // Reaches the floor when the ball's centre is at 1.5, well before the ball does. If the
    // trigger carried weight, the ball would come to rest there instead of at 0.5.
    AddSphere(Make("Aura", {0, 0, 0}, 0, ball->transform()), 1.5f, true);
    Step(120);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // The trigger's contact is heard by the body's object and comes first, as the larger sphere
    // arrives first. The ball and its own trigger overlap throughout but report nothing, being
    // parts of one body.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Ball trigger Floor", "Ball collision Floor"}));
}

TEST_F(PhysicsTest, CallbacksMayDestroyWhatTheyTouch) {
    GameObject* mover = Make("Mover", {0, 0, 0});
    AddSphere(mover, 0.5f);
    Rigidbody* rb = AddBody(mover, true);
    std::vector<GameObject*> crates;
    // The crates lie on either side of the path, close enough that the move below touches both in
    // the same step, so a second contact is pending when the first callback destroys its crate.
    for (float x : {-0.4f, 0.4f}) {
        GameObject* crate = Make("Crate", {x, 0, 1});
        AddBox(crate, {0.5f, 0.5f, 0.5f});
        crate->AddComponent<ContactLog>();
        crates.push_back(crate);
    }
    auto* first = mover->AddComponent<ContactLog>();
    // Captures the list by reference, which holds as long as the steps run inside this test.
    first->onCollision = [&](const Collision&) {
        for (GameObject* c : crates) Object::DestroyImmediate(c);
    };
    mover->AddComponent<ContactLog>();  // would hear the same contact next
    rb->MovePosition({0, 0, 0.6f});
    Step();
    // One entry in all: the mover's second logger, the crates' own loggers and the contact with
    // the other crate were still due and must be dropped.
    EXPECT_EQ(g_events, std::vector<std::string>{"Mover collision Crate"});
    Step();
    // Only the mover's sphere remains.
    EXPECT_EQ(physics.counters().colliders, 1);
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsTest, ForceModesChangeVelocityByMassAndStep) {
    struct Case {
        ForceMode mode;
        // Force is 10 / 2 * 0.02 = 0.1, acceleration leaves out the mass, 10 * 0.02 = 0.2, impulse
        // leaves out the time, 10 / 2 = 5, and a velocity change is taken as it stands.
        float expected;
    };
    // Mass 2, a push of 10 along x, one step of 0.02 s.
    const Case cases[] = {
        {ForceMode::Force, 0.1f},
        {ForceMode::Acceleration, 0.2f},
        {ForceMode::Impulse, 5.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* go = Make("Body", {0, 0, 0});
        AddSphere(go);
        Rigidbody* rb = AddBody(go, false, false);
        rb->setMass(2);
        rb->setAngularDrag(0);
        rb->AddForce({10, 0, 0}, c.mode);
        rb->AddTorque({0, 10, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        // The spin depends on the sphere's inertia as well, so just its direction is checked.
        EXPECT_GT(rb->angularVelocity().y, 0.0f);
        // The cases share the fixture's world and the same spot, so a body left behind would
        // collide with the next one.
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsTest, FrozenAxesHold) {
    using RC = RigidbodyConstraints;
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        // xMoves covers z as well, since the cases freeze those two axes together.
        bool xMoves, yMoves, turns;
    };
    const Case cases[] = {
        {"free", RC::None, true, true, true},
        {"position x and z frozen", RC::FreezePositionX | RC::FreezePositionZ, false, true, true},
        {"rotation frozen", RC::FreezeRotation, true, true, false},
        {"everything frozen", RC::FreezeAll, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World caseWorld;
        PhysicsWorld casePhysics;
        GameObject* go = Make("Body", {0, 5, 0});
        AddBox(go);
        Rigidbody* rb = AddBody(go, false);
        rb->setConstraints(c.constraints);
        // An off-centre blow from a moving block, plus steady force and torque.
        GameObject* hammer = Make("Hammer", {-1.4f, 5.3f, 0});
        AddBox(hammer, {1, 1, 1});
        // The gap between the blocks is 0.4 and the hammer covers 0.2 a step, so it strikes early
        // in the run. Its centre is 0.3 higher than the body's, which makes the blow turn the body
        // too.
        AddBody(hammer, false, false)->setVelocity({10, 0, 0});
        for (int i = 0; i < 30; ++i) {
            // A force acts for one step, so a steady push has to be added again each time.
            rb->AddForce({5, 0, 5});
            rb->AddTorque({0, 3, 3});
            casePhysics.FixedStep(kStep);
        }
        Vector3 p = go->transform()->position();
        // Exact comparisons are meant: a frozen axis must keep its starting value to the bit,
        // without even a tiny drift from the solver.
        EXPECT_EQ(p.x != 0.0f, c.xMoves);
        EXPECT_EQ(p.z != 0.0f, c.xMoves);
        EXPECT_EQ(p.y != 5.0f, c.yMoves);
        EXPECT_EQ(go->transform()->rotation() != Quaternion::identity(), c.turns);
    }
}

TEST_F(PhysicsTest, MovesApplyInTheStepForBothKinds) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        GameObject* go = Make("Body", {0, 0, 0});
        AddSphere(go);
        Rigidbody* rb = AddBody(go, kinematic, false);
        rb->MovePosition({1, 2, 3});
        rb->MoveRotation(Quaternion::Euler(0, 90, 0));
        EXPECT_EQ(go->transform()->position(), Vector3::zero()) << "nothing happens before the step";
        Step();
        ExpectNear(go->transform()->position(), {1, 2, 3}, 1e-5f);
        // A yaw of 90 degrees turns forward, +z, to right, +x.
        ExpectNear(go->transform()->forward(), Vector3::right(), 1e-5f);
        ExpectNear(rb->position(), {1, 2, 3}, 1e-5f);
        // A transform set directly is followed without a push.
        go->transform()->setPosition({5, 0, 0});
        Step();
        ExpectNear(rb->position(), {5, 0, 0}, 1e-5f);
        // Treated as motion, the jump from x = 1 to 5 within one step would be 200 units per
        // second. It counts as a teleport and leaves no velocity.
        ExpectNear(rb->velocity(), Vector3::zero(), 1e-5f);
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsTest, SleepingBodiesStayPutUntilWoken) {
    GameObject* go = Make("Body", {0, 5, 0});
    AddSphere(go);
    Rigidbody* rb = AddBody(go, false);
    // One step of falling first, so the body has a velocity that sleeping must hold back.
    Step();
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    float y = go->transform()->position().y;
    Step(10);
    // Exactly equal, since a sleeping body is not to be moved at all.
    EXPECT_EQ(go->transform()->position().y, y);
    rb->WakeUp();
    Step(10);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(go->transform()->position().y, y);

    // Held by a freeze it falls asleep; releasing the freeze lets it fall again.
    rb->setConstraints(RigidbodyConstraints::FreezeAll);
    // Three seconds without motion, long enough to fall asleep without a call to Sleep.
    Step(150);
    EXPECT_TRUE(rb->IsSleeping());
    y = go->transform()->position().y;
    rb->setConstraints(RigidbodyConstraints::None);
    rb->setVelocity(Vector3::zero());
    Step(10);
    EXPECT_LT(go->transform()->position().y, y);
}

TEST_F(PhysicsTest, TheSameSceneRunsTheSameTwice) {
    // Both worlds are local to the call, so they are torn down when it returns and the second run
    // starts from nothing.
    auto run = [this] {
        World runWorld;
        PhysicsWorld runPhysics;
        AddBox(Make("Floor", {0, -0.5f, 0}), {20, 1, 20});
        std::vector<GameObject*> stack;
        for (int i = 0; i < 6; ++i) {
            // Unit boxes spaced 1.05 apart leave small gaps, and the growing offsets and turns
            // make the stack lean, so the result depends on many contacts being solved in the same
            // order.
            GameObject* go = Make("Crate", {0.1f * i, 0.5f + 1.05f * i, 0.05f * i});
            go->transform()->setRotation(Quaternion::Euler(0, 10.0f * i, 0));
            AddBox(go);
            AddBody(go, false);
            stack.push_back(go);
        }
        for (int i = 0; i < 150; ++i) runPhysics.FixedStep(kStep);
        std::vector<float> out;
        for (GameObject* go : stack) {
            Vector3 p = go->transform()->position();
            Quaternion q = go->transform()->rotation();
            // Seven numbers a crate, 42 in all, so rotations have to match as well as positions.
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return out;
    };
    // Compares floats exactly, without tolerance: the runs must be identical, not merely close.
    EXPECT_EQ(run(), run());
}

// ---------------------------------------------------------------- joints

TEST_F(PhysicsTest, TwistAndSwingStayInsideTheirLimits) {
    struct Case {
        const char* name;
        Vector3 torque;
        int axis;  // which angle to read: 0 twist (about x), 2 swing1 (about z)
        float low, high;
    };
    const Case cases[] = {
        {"twist forwards", {5, 0, 0}, 0, -10, 30},
        {"twist backwards", {-5, 0, 0}, 0, -10, 30},
        {"swing", {0, 0, 5}, 2, -25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World caseWorld;
        PhysicsWorld casePhysics;
        GameObject* go = Make("Bone", {0, 0, 0});
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->setDirection(0);
        Rigidbody* rb = AddBody(go, false, false);
        rb->setAngularDrag(1);
        auto* joint = go->AddComponent<CharacterJoint>();  // held to the world at its centre
        // The twist is about x and the first swing about z, which is why the cases read q.x or
        // q.z.
        joint->setAxis(Vector3::right());
        joint->setSwingAxis(Vector3::forward());
        joint->setLowTwistLimit(-10);
        joint->setHighTwistLimit(30);
        joint->setSwing1Limit(25);
        joint->setSwing2Limit(45);
        float peak = 0, angle = 0;
        for (int i = 0; i < 100; ++i) {
            rb->AddTorque(c.torque);
            casePhysics.FixedStep(kStep);
            Quaternion q = go->transform()->rotation();
            // For a turn about one axis, that component is sin(a / 2) and w is cos(a / 2), so
            // twice the arc tangent gives a: for 30 degrees, 0.259 and 0.966. It holds because
            // each torque acts about a single axis.
            angle = 2.0f * std::atan2(c.axis == 0 ? q.x : q.z, q.w) * Mathf::Rad2Deg;
            // Keeps the sign of the largest swing, so it can be compared with the negative limit
            // as well.
            if (std::fabs(angle) > std::fabs(peak)) peak = angle;
        }
        // The sign of the torque picks the limit: -5 about x pushes towards -10, not 30.
        float limit = c.torque[c.axis] > 0 ? c.high : c.low;
        EXPECT_NEAR(angle, limit, 1.0f) << "pushed up to its limit and held there";
        EXPECT_LT(std::fabs(peak - limit), 6.0f) << "only a small overshoot when it arrives";
        ExpectNear(go->transform()->position(), Vector3::zero(), 0.02f);
    }
}

TEST_F(PhysicsTest, TenBodyRagdollStaysJoinedAfterAFall) {
    AddBox(Make("Floor", {0, -0.5f, 0}), {20, 1, 20});
    // Each bone's origin is its joint with the parent; its box reaches out from there.
    struct Bone {
        const char* name;
        // Index into this same table, -1 for the root. A parent must come before its children,
        // because the creation loop looks it up among the objects made so far.
        int parent;
        Vector3 local;  // from the parent bone
        Vector3 center, size;
    };
    const Bone bones[] = {
        {"Hips", -1, {0, 3, 0}, {0, 0, 0}, {0.4f, 0.25f, 0.25f}},
        {"Spine", 0, {0, 0.15f, 0}, {0, 0.15f, 0}, {0.35f, 0.3f, 0.2f}},
        {"Chest", 1, {0, 0.32f, 0}, {0, 0.15f, 0}, {0.45f, 0.3f, 0.25f}},
        {"Head", 2, {0, 0.32f, 0}, {0, 0.13f, 0}, {0.25f, 0.25f, 0.25f}},
        {"ArmL", 2, {-0.25f, 0.25f, 0}, {-0.18f, 0, 0}, {0.35f, 0.12f, 0.12f}},
        {"ForearmL", 4, {-0.37f, 0, 0}, {-0.18f, 0, 0}, {0.35f, 0.1f, 0.1f}},
        {"ArmR", 2, {0.25f, 0.25f, 0}, {0.18f, 0, 0}, {0.35f, 0.12f, 0.12f}},
        {"ForearmR", 6, {0.37f, 0, 0}, {0.18f, 0, 0}, {0.35f, 0.1f, 0.1f}},
        {"LegL", 0, {-0.12f, -0.14f, 0}, {0, -0.22f, 0}, {0.15f, 0.45f, 0.15f}},
        {"LegR", 0, {0.12f, -0.14f, 0}, {0, -0.22f, 0}, {0.15f, 0.45f, 0.15f}},
    };
    std::vector<GameObject*> objects;
    std::vector<CharacterJoint*> joints;
    world.HoldActivation();  // built like a prefab: everything wakes together
    for (const Bone& b : bones) {
        Transform* parent = b.parent < 0 ? nullptr : objects[static_cast<size_t>(b.parent)]->transform();
        GameObject* go = GameObject::Create(b.name, parent);
        go->transform()->setLocalPosition(b.local);
        objects.push_back(go);
    }
    // Leaves first, so that the bodies do not join in hierarchy order.
    for (size_t i = objects.size(); i-- > 0;) {
        // The loop condition tests before it decrements, so the body sees the last index down to 0
        // and the unsigned counter never serves as an index after wrapping.
        AddBox(objects[i], bones[i].size)->setCenter(bones[i].center);
        AddBody(objects[i], false);
    }
    // Starts at 1, as the hips have no parent to be joined to. It runs after the loop that adds
    // the bodies, since the parent's body must exist to be connected.
    for (size_t i = 1; i < objects.size(); ++i) {
        auto* joint = objects[i]->AddComponent<CharacterJoint>();
        joint->setConnectedBody(objects[static_cast<size_t>(bones[i].parent)]->GetComponent<Rigidbody>());
        joints.push_back(joint);
    }
    // Turned before activation is released, so the nested bones take the tilt from the root and
    // wake up already posed.
    objects[0]->transform()->setRotation(Quaternion::Euler(20, 0, 30));  // land on a side
    world.ReleaseActivation();

    Step(20);  // mid-fall: every bone's transform shows its body, nested bones included
    for (GameObject* go : objects)
        ExpectNear(go->transform()->position(), go->GetComponent<Rigidbody>()->position(), 1e-4f);
    Step(180);
    for (CharacterJoint* j : joints) {
        SCOPED_TRACE(j->gameObject()->name());
        // Each anchor is local to its own body. Brought into world space, both must name the same
        // point, and the distance between them is how far the joint has come apart.
        Vector3 own = j->transform()->TransformPoint(j->anchor());
        Vector3 other = j->connectedBody()->transform()->TransformPoint(j->connectedAnchor());
        EXPECT_LT(Vector3::Distance(own, other), 0.03f);
    }
    // A bone's origin may dip slightly below the floor's top at y = 0; one that had fallen through
    // would be far lower.
    for (GameObject* go : objects) EXPECT_GT(go->transform()->position().y, -0.05f) << go->name();
    EXPECT_LT(objects[0]->transform()->position().y, 1.0f) << "the ragdoll came down";
}

}  // namespace
