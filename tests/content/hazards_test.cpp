/*
 * Checks what the hazards of a structure do to the player and to the walls around them: laser
 * beams, flames, the hovercar, and the pipes that choose between the last two. The fixture builds
 * the Main scene anew for each test, moves one structure container away from the course and keeps
 * pointers to its parts. A test then sets the game state, places blocks or the container,
 * activates a part and reads the outcome from the game state, the ragdoll or the part's transform.
 * Objects moved by hand need a physics sync before a query or a frame relies on them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/pools/Pool.h"
#include "game/course/CavePart.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/Flamethrower.h"
#include "game/structures/FlamethrowerParticleSystem.h"
#include "game/structures/GeneratedStructureType.h"
#include "game/structures/Hovercar.h"
#include "game/structures/LaserBeam.h"
#include "game/structures/LaserNet.h"
#include "game/structures/Pipes.h"
#include "game/structures/Structure.h"
#include "tests/content/ContentTest.h"

using namespace Vantora;
using Engine::Vector3;
using Type = GeneratedStructureType;

using VantoraTest::Block;

namespace {

// The Main scene with one structure container far from the course, every kind switched off.
class HazardsTest : public ::testing::Test {
protected:
    // The order matters: the container is moved and reset before the frame that settles it, and
    // the flamethrower and hovercar are reached through the pipes, so the pipes must be found
    // first.
    void SetUp() override {
        scene.BuildMain();
        scene.world.RunFrames(1);
        manager = Engine::FindObjectOfType<GameManager>();
        player = Engine::FindObjectOfType<PlayerMovement>();
        collider = player->GetComponent<PlayerCollider>();
        container = scene.library.Instantiate("Structure")->GetComponent<Structure>();
        container->transform()->setPosition({0, 500, 20000});
        container->ResetData();
        scene.world.RunFrames(1);
        net = Child<LaserNet>(Type::LaserNet);
        pipes = Child<Pipes>(Type::Pipes);
        flamethrower = pipes->_flamethrower.get();
        car = pipes->_hovercar.get();
    }

    // The enum value is the index into the container's structures, so both must keep the same
    // order. The component is looked for on that structure's own object, not below it.
    template <typename T>
    T* Child(Type type) {
        return container->_structures[static_cast<size_t>(type)]->GetComponent<T>();
    }
    // Gameplay is entered from WaitingInput, whatever state an earlier step left, such as Lose. If
    // the game is already waiting, that state is not set a second time.
    void Play() {
        if (manager->CurrentGameState() != GameState::WaitingInput)
            manager->SetGameState(GameState::WaitingInput);
        manager->SetGameState(GameState::Gameplay);
    }
    // In play, held where it is, so what is aimed at it stays aimed.
    void PlayHeld() {
        Play();
        player->setEnabled(false);
    }
    std::vector<Engine::Rigidbody*> RagdollBodies() {
        return collider->_ragdollObject->GetComponentsInChildren<Engine::Rigidbody>();
    }
    // A wall piece from the scene's cave pool, as the cave generator places one.
    CavePart* WallPiece(Vector3 at) {
        // The piece is given its own pool in Setup and is placed only afterwards.
        auto* pool = Engine::GameObject::Find("CavePartsPool")->GetComponent<AppCore::Pool>();
        auto* part = pool->Get<CavePart>();
        part->Setup(pool, nullptr, 1e5f, 1e5f, StructureType::Wall, 1);
        part->transform()->setPosition(at);
        // The hovercar test activates the car with no frame in between, so the physics world must
        // know the piece's new place at once.
        Engine::Physics::SyncTransforms();
        return part;
    }

    // The pointers below are borrowed from this world and filled by SetUp; none is to be deleted
    // here.
    VantoraTest::ContentWorld scene;
    GameManager* manager = nullptr;
    PlayerMovement* player = nullptr;
    PlayerCollider* collider = nullptr;
    Structure* container = nullptr;
    LaserNet* net = nullptr;
    Pipes* pipes = nullptr;
    Flamethrower* flamethrower = nullptr;
    Hovercar* car = nullptr;
};

// ------------------------------------------------------------------------------------ lasers

TEST(LaserBeamPoints, OnePointPerWholeStepFromZeroAndTheTwoEndsForABadStep) {
    struct Case {
        float length, step;
        int points;
    };
    // The count is the whole steps that fit, plus one for the point at zero: 200 / 30 gives 6
    // steps and 7 points, 210 / 30 gives 7 steps and 8 points. The last case would ask for about a
    // hundred million points and is held at the limit.
    const Case cases[] = {
        {200, 30, 7},  // 0..180: short of the full length
        {180, 30, 7},  // an exact multiple reaches it
        {210, 30, 8},  //
        {200, 0, 2},   // no division by zero: the two ends
        {200, -5, 2},  //
        {1e6f, 0.01f, LaserBeam::kMaxPoints},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LaserBeam::PointCount(c.length, c.step), c.points) << c.length << " / " << c.step;
}

TEST_F(HazardsTest, ABeamsLineStepsAlongItsForwardAndJittersButTheLastPointKeepsItsDepth) {
    net->Activate();
    auto* beam = net->GetComponentInChildren<LaserBeam>();
    beam->transform()->setEulerAngles({0, 0, 0});  // forward is +z
    beam->_maxLength = 200;
    beam->_pointsDistributionStep = 30;
    beam->_noise = 1;
    // Called after the length and step are set, since the number of points comes from them: 200
    // and 30 give 7, the last at 6 * 30 = 180.
    beam->CreateBeam();
    Engine::LineRenderer* line = beam->_lineRenderer.get();
    Vector3 origin = beam->transform()->position();
    ASSERT_EQ(line->positionCount(), 7);
    EXPECT_NEAR(line->GetPosition(6).z - origin.z, 180, 1e-3f);

    // Seeding just before the update makes its draws repeatable. One draw more or fewer in
    // UpdateBeam would shift all the values after it and fail the comparison.
    Engine::Random::InitState(99);
    beam->UpdateBeam();
    // The same draws again, in the order x, y, z, with no z for the last point.
    Engine::Random::InitState(99);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        Vector3 base = origin + Vector3(0, 0, 30.0f * i);
        // Declarators in one statement are evaluated left to right, so x is drawn before y. As
        // arguments of one constructor call their order would not be guaranteed.
        float dx = Engine::Random::Range(-1.0f, 1.0f), dy = Engine::Random::Range(-1.0f, 1.0f);
        // For the last point nothing is drawn at all, rather than a value drawn and dropped.
        float dz = i < 6 ? Engine::Random::Range(-1.0f, 1.0f) : 0.0f;
        Vector3 p = line->GetPosition(i);
        EXPECT_NEAR(p.x, base.x + dx, 1e-3f);
        EXPECT_NEAR(p.y, base.y + dy, 1e-3f);
        EXPECT_NEAR(p.z, base.z + dz, 1e-3f);
    }
}

// Fault fixed: the beam threw the ragdoll again on every frame it touched, so the body rose at the
// push's speed for ever. It is thrown once, as it dies, and then falls.
TEST_F(HazardsTest, ABeamThroughThePlayerKillsAndThrowsTheRagdollOnceThenItFalls) {
    // The player is held before the container is put on it; otherwise it could run out of the beam
    // before the frame that should kill it.
    PlayHeld();
    container->transform()->setPosition(player->transform()->position());
    net->Activate();
    Engine::Physics::SyncTransforms();
    scene.world.RunFrames(1);
    auto* beam = net->GetComponentInChildren<LaserBeam>();
    EXPECT_EQ(manager->CurrentGameState(), GameState::Lose);
    EXPECT_TRUE(collider->_ragdollObject->activeSelf());
    EXPECT_TRUE(beam->_endEffect->isPlaying());
    // The comparison is exact, so it has to come right after the frame of the hit, before falling
    // has changed the speed.
    for (auto* body : RagdollBodies()) EXPECT_EQ(body->velocity(), beam->_ragdollForce);
    scene.world.RunFrames(30);
    for (auto* body : RagdollBodies())
        EXPECT_LT(body->velocity().y, beam->_ragdollForce.y - 1) << "the body still in the beam falls";
}

TEST_F(HazardsTest, ABeamOutsideGameplayChangesNothing) {
    manager->SetGameState(GameState::WaitingInput);
    // The container is put on the player just as in the killing test, so it is the game state that
    // keeps the beam harmless.
    container->transform()->setPosition(player->transform()->position());
    net->Activate();
    Engine::Physics::SyncTransforms();
    scene.world.RunFrames(2);
    EXPECT_EQ(manager->CurrentGameState(), GameState::WaitingInput);
    EXPECT_FALSE(collider->_ragdollObject->activeSelf());
}

// -------------------------------------------------------------------------------- flamethrower

TEST_F(HazardsTest, AFlameKillsOnlyInGameplayAndOnlyWhatIsTaggedPlayer) {
    // The flamethrower is still switched off here, so the search has to include inactive objects.
    // The collision is then reported by hand, with no need for real particles to fly.
    auto* flame = flamethrower->GetComponentInChildren<FlamethrowerParticleSystem>(true);
    Engine::GameObject* other = Block({0, 0, -500}, "Default");
    struct Case {
        bool playing;
        bool onPlayer;
        bool dies;
    };
    // The deadly case must come last: it leaves the game lost and the fire playing, and the two
    // before it expect neither.
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << " on player " << c.onPlayer);
        if (c.playing)
            Play();
        else
            manager->SetGameState(GameState::WaitingInput);
        flame->OnParticleCollision(c.onPlayer ? player->gameObject() : other);
        EXPECT_EQ(manager->CurrentGameState() == GameState::Lose, c.dies);
        EXPECT_EQ(collider->FirePS->isPlaying(), c.dies);
    }
    for (auto* body : RagdollBodies()) EXPECT_EQ(body->velocity(), flame->_ragdollForce);
}

TEST_F(HazardsTest, RealFlamesReachThePlayersBody) {
    PlayHeld();
    Vector3 at = player->transform()->position();
    // Activated first, because activation chooses a place and a turn of its own, which the lines
    // below then replace.
    flamethrower->Activate();  // nothing to either side: it stays put
    flamethrower->transform()->setPosition(at + Vector3(0, 0, -60));
    auto* nozzle = flamethrower->transform()->Find("Nozzle");
    // Set after the flamethrower has moved, since moving a parent carries its children along. The
    // nozzle ends up 20 in front of the player, facing +z.
    nozzle->setPosition(at + Vector3(0, 0, -20));
    nozzle->setEulerAngles({0, 0, 0});  // at the player
    // Particles need time to cross the gap, so up to 90 frames are allowed, and the loop ends as
    // soon as the game leaves Gameplay.
    for (int i = 0; i < 90 && manager->CurrentGameState() == GameState::Gameplay; ++i)
        scene.world.RunFrames(1);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Lose);
    EXPECT_TRUE(collider->FirePS->isPlaying());
}

TEST_F(HazardsTest, AFlamethrowerGoesToTheNearestSurfaceOnItsSideAndFacesIt) {
    Vector3 c = container->transform()->position();
    // Blocks are placed by their centre and are 10 wide, so the near faces lie at 40 - 5 = 35 on
    // the right and -25 + 5 = -20 on the left. The farther block's face is at 75 and must not be
    // chosen.
    Engine::GameObject* right = Block(c + Vector3(40, 0, 0), "Walls", {10, 60, 60});
    Engine::GameObject* left = Block(c + Vector3(-25, 0, 0), "Walls", {10, 60, 60});
    Block(c + Vector3(80, 0, 0), "Walls", {10, 60, 60});  // farther on the same side
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Engine::Random::InitState(seed);
        flamethrower->Activate();
        Vector3 p = flamethrower->transform()->position();
        // The side is drawn at random, so it is read back from where the flamethrower went instead
        // of being predicted from the seed.
        float dir = p.x > c.x ? 1.0f : -1.0f;
        SCOPED_TRACE(dir);
        EXPECT_NEAR(p.x, c.x + (dir > 0 ? 35.0f : -20.0f), 1e-2f) << "the near face, its own pipes skipped";
        EXPECT_NEAR(flamethrower->transform()->localEulerAngles().y, dir > 0 ? 90.0f : 270.0f, 1e-2f);
        EXPECT_GT(flamethrower->transform()->forward().x * dir, 0.99f) << "faces the surface";
        EXPECT_TRUE(flamethrower->Burning());
    }
    Engine::Object::DestroyImmediate(right);
    Engine::Object::DestroyImmediate(left);
}

TEST_F(HazardsTest, AFlamethrowerWithNoSurfaceWithinReachBurnsWhereItStoodTurnedAllTheSame) {
    Vector3 c = container->transform()->position();
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        Engine::Random::InitState(seed);
        // With nothing to move to, the position must stay the container's, but a side is still
        // drawn, so a turn of either 90 or 270 is right.
        flamethrower->Activate();
        EXPECT_NEAR(Vector3::Distance(flamethrower->transform()->position(), c), 0.0f, 1e-3f);
        float y = flamethrower->transform()->localEulerAngles().y;
        EXPECT_TRUE(std::fabs(y - 90) < 1e-2f || std::fabs(y - 270) < 1e-2f) << y;
    }
    flamethrower->ResetData();
    EXPECT_FALSE(flamethrower->gameObject()->activeSelf());
    EXPECT_FALSE(flamethrower->Burning());
}

// ----------------------------------------------------------------------------------- hovercar

TEST_F(HazardsTest, AHovercarWithAnObstacleBehindStaysHiddenButTheWallsBeforeItAreGone) {
    Vector3 c = container->transform()->position();
    // The car clears its way backwards along z from the structure: the piece at -60 goes, the
    // obstacle at -200 ends the search, and the piece at -400 is left standing.
    CavePart* near = WallPiece(c + Vector3(0, 0, -60));
    CavePart* farther = WallPiece(c + Vector3(0, 0, -400));
    Engine::Ref<Engine::GameObject> nearObject(near->gameObject()), fartherObject(farther->gameObject());
    Block(c + Vector3(0, 0, -200), "Obstacle");
    car->Activate();
    EXPECT_FALSE(car->gameObject()->activeSelf());
    EXPECT_FALSE(nearObject->activeSelf()) << "removed before the obstacle was met";
    EXPECT_TRUE(fartherObject->activeSelf()) << "beyond the obstacle: never reached";
}

TEST_F(HazardsTest, AHovercarDrivesAlongZAtItsSpeedAndVanishesOnAWall) {
    Vector3 c = container->transform()->position();
    car->_speed = 30;  // reaches the wall below within a second
    car->Activate();
    ASSERT_TRUE(car->gameObject()->activeSelf());
    ASSERT_NE(car->Body(), nullptr);
    EXPECT_TRUE(car->_portalPS->isPlaying());
    EXPECT_TRUE(car->_trailPS->isPlaying());
    scene.world.RunFrames(60);
    float dt = Engine::Time::fixedDeltaTime();
    float driven = car->transform()->position().z - c.z;
    // Frames and physics steps need not match one to one, so the number of steps is worked out
    // from the distance. With a step of 0.02, for example, a speed of 30 gives 0.6 per step, and
    // the distance must be a whole multiple of that.
    int steps = static_cast<int>(std::lround(driven / (car->_speed * dt)));
    // Far from the origin floats carry a few thousandths per step.
    EXPECT_NEAR(driven, steps * car->_speed * dt, 0.1f);
    // Without this a car that never moved would pass the check above with zero steps.
    EXPECT_GT(steps, 30);
    EXPECT_NEAR(car->transform()->position().x, c.x, 1e-3f);
    EXPECT_EQ(car->transform()->eulerAngles(), Vector3::zero());

    for (const char* layer : {"Walls", "Obstacle"}) {
        SCOPED_TRACE(layer);
        // The car has driven away or vanished by now; activating it must bring it back to the
        // structure's own z before the block is set in its path.
        car->Activate();
        ASSERT_TRUE(car->gameObject()->activeSelf()) << "placed again from the structure";
        EXPECT_NEAR(car->transform()->position().z, c.z, 1e-3f);
        // The block is 4 deep, so its near face is 23 ahead. At a speed of 30 the car covers that
        // in under a second.
        Engine::GameObject* block = Block(c + Vector3(0, 0, 25), layer, {40, 40, 4});
        scene.world.RunFrames(60);
        EXPECT_FALSE(car->gameObject()->activeSelf());
        // Removed so that the next layer starts with a clear road.
        Engine::Object::DestroyImmediate(block);
    }
}

// -------------------------------------------------------------------------------------- pipes

TEST_F(HazardsTest, ThePipesShowTheFlamethrowerOrTheHovercarOneAtATime) {
    struct Case {
        float chance;
        bool flames, cars;
    };
    // A chance of 0 must never give a car and a chance of 1 never flames. At 0.5 both must turn up
    // within 40 tries; with even draws, missing one of them has a chance of about 2 in 2^40.
    for (const Case& k : {Case{0, true, false}, Case{1, false, true}, Case{0.5f, true, true}}) {
        SCOPED_TRACE(k.chance);
        pipes->_hovercarChance = k.chance;
        int flames = 0, cars = 0;
        for (int i = 0; i < 40; ++i) {
            // Switches off what the last round showed, so each round sees only its own choice.
            container->ResetData();
            pipes->Activate();
            bool flame = flamethrower->gameObject()->activeSelf(), shown = car->gameObject()->activeSelf();
            // Only both at once is an error here. That each kind does appear is checked by the
            // totals after the loop.
            EXPECT_FALSE(flame && shown);
            flames += flame;
            cars += shown;
        }
        EXPECT_EQ(flames > 0, k.flames);
        EXPECT_EQ(cars > 0, k.cars);
    }
}

}  // namespace
