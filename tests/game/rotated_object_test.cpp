/*
 * Checks the axis table and random axis draws on their own, then the spinning component on a
 * kinematic body in a world that steps physics. Each component test builds a Spinner, runs frames,
 * and compares the body's rotation with one worked out by hand. Rotations are compared by
 * likeness, since two quaternions can differ in sign and still be the same turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/structures/RotatedObject.h"
#include "game/structures/RotationUtility.h"

using namespace Vantora;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// 1 for the same turn (q and -q are the same turn).
float Likeness(Quaternion a, Quaternion b) {
    // For unit quaternions the dot product is the cosine of half the angle between the turns. A
    // result of 0.9999 therefore means they are about 1.6 degrees apart, which is also the slack
    // ExpectSameRotation allows.
    return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}
void ExpectSameRotation(Quaternion a, Quaternion b, const char* what) {
    EXPECT_NEAR(Likeness(a, b), 1.0f, 1e-4f) << what;
}

struct Spinner {
    // A kinematic body turned to `sceneRotation`, spinning at exactly `speed` degrees per second.
    Spinner(RotationType type, float speed, Vector3 sceneRotation = {0, 45, 0}) {
        world.AddModule(&physics);
        // The type and speed range are filled in between the hold and the release, so the
        // component becomes active with its final settings.
        world.HoldActivation();
        Engine::GameObject* go = Engine::GameObject::Create("Spinner");
        go->transform()->setEulerAngles(sceneRotation);
        body = go->AddComponent<Engine::Rigidbody>();
        body->setIsKinematic(true);
        body->setUseGravity(false);
        spin = go->AddComponent<RotatedObject>();
        spin->_rotationType = type;
        // Equal ends leave the random draw a single possible speed, so the tests can predict the
        // angle.
        spin->_rotationSpeedRange = {speed, speed};
        world.ReleaseActivation();
    }
    // Runs before any member is destroyed, so the world lets go of the physics module while both
    // still exist.
    ~Spinner() { world.RemoveModule(&physics); }
    Quaternion rotation() const { return body->transform()->rotation(); }

    Engine::PhysicsWorld physics;
    Engine::World world;
    Engine::Rigidbody* body = nullptr;
    RotatedObject* spin = nullptr;
};

}  // namespace

TEST(RotationUtility, AxesAreTheUnnormalisedTableAndRandomComponentsAreThirds) {
    struct Case {
        RotationType type;
        Vector3 axis;
    };
    for (Case c : {Case{RotationType::Rotate_X, {1, 0, 0}}, Case{RotationType::Rotate_Y, {0, 1, 0}},
                   Case{RotationType::Rotate_Z, {0, 0, 1}}, Case{RotationType::Rotate_XY, {1, 1, 0}},
                   Case{RotationType::Rotate_XZ, {1, 0, 1}}, Case{RotationType::Rotate_YZ, {0, 1, 1}},
                   Case{RotationType::Disable, {0, 0, 0}}})
        EXPECT_EQ(RotationUtility::GetRotationAxis(c.type), c.axis) << static_cast<int>(c.type);

    // A fixed seed makes the counts below the same on every run.
    Engine::Random::InitState(5);
    std::map<float, int> seen;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) ++seen[RotationUtility::GetRandomAxis()];
    ASSERT_EQ(seen.size(), 3u) << "only 0, +1 and -1";
    // With 3000 draws each value should come up 1000 times, give or take 150. Indexing a value
    // that was never drawn reads 0 and fails, so this also proves which three values the map
    // holds.
    for (float v : {-1.0f, 0.0f, 1.0f}) EXPECT_NEAR(seen[v], draws / 3, draws / 20) << v;
    Vector3 random = RotationUtility::GetRotationAxis(RotationType::Random);
    for (float c : {random.x, random.y, random.z}) EXPECT_TRUE(c == 0 || c == 1 || c == -1);
}

TEST(RotatedObject, SpinsAboutItsOwnUnnormalisedAxisFromWorldZero) {
    struct Case {
        RotationType type;
        Vector3 perStep;  // degrees a physics step at 50 degrees a second
    };
    for (Case c : {Case{RotationType::Rotate_Y, {0, 1, 0}}, Case{RotationType::Rotate_XY, {1, 1, 0}},
                   Case{RotationType::Disable, {0, 0, 0}}}) {
        Spinner s(c.type, 50);
        // One frame lets the component start, so the start rotation is read after it has replaced
        // the scene's.
        s.world.RunFrames(1);
        Quaternion start = s.rotation();
        ExpectSameRotation(start, Quaternion::identity(), "the scene's 45 degrees are dropped");
        const int steps = 25;
        double fixed = Engine::Time::fixedTime();
        s.world.RunFrames(30);
        // Frames and physics steps need not match one to one, so the steps are counted from the
        // fixed clock. Rounding absorbs floating-point error, where a plain cast could turn
        // 24.9999 into 24.
        int ran = static_cast<int>(
            std::lround((Engine::Time::fixedTime() - fixed) / Engine::Time::fixedDeltaTime()));
        ASSERT_GE(ran, steps);
        Quaternion expected = start;
        // Multiplying on the right applies each small turn about the body's own, already turned
        // axes. For Rotate_XY, 25 turns of (1, 1, 0) are not the same as one turn of (25, 25, 0),
        // so the steps can't be collapsed.
        for (int i = 0; i < ran; ++i) expected = expected * Quaternion::Euler(c.perStep);
        ExpectSameRotation(s.rotation(), expected, kRotationTypeNames[static_cast<int>(c.type)].name);
    }
}

TEST(RotatedObject, PauseHoldsTheSpinAndResumingTakesTheDrawnSpeedEvenAfterADisable) {
    Spinner s(RotationType::Rotate_Z, 30);
    s.world.RunFrames(1);
    EXPECT_FALSE(s.spin->Pause());
    s.spin->setPause(true);
    EXPECT_TRUE(s.spin->Pause());
    Quaternion held = s.rotation();
    s.world.RunFrames(10);
    ExpectSameRotation(s.rotation(), held, "paused");

    s.spin->setEnabled(false);
    EXPECT_TRUE(s.spin->Pause()) << "a disabled spinner reads as paused";
    // Resuming while disabled already clears the paused reading and brings back the speed of 30,
    // before the component is enabled again.
    s.spin->setPause(false);
    EXPECT_FALSE(s.spin->Pause());
    EXPECT_FLOAT_EQ(s.spin->RotSpeed(), 30);
    s.spin->setEnabled(true);
    ExpectSameRotation(s.rotation(), Quaternion::identity(), "re-enabled at its recorded start");
    s.world.RunFrames(10);
    // At 30 degrees a second a step of 0.02 seconds turns 0.6 degrees, so the likeness drops below
    // 0.9999 from the third step on.
    EXPECT_LT(Likeness(s.rotation(), Quaternion::identity()), 0.9999f) << "and turning again";
}
