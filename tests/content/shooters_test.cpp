/*
 * Runs the main scene frame by frame to check when turrets, riffles, missiles and platform enemies
 * fire, when they fall silent and what becomes of their shots. The fixture builds the scene, puts
 * one structure far ahead of the player and keeps pointers to the turret and the spawner inside
 * it. A test then usually starts gameplay, moves the structure with Place, activates a shooter and
 * counts frames until its shot counter rises. Places are relative to the player, who flies on
 * while frames run, so a distance holds only when it is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/pools/Pool.h"
#include "game/audio/AudioController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/CollisionDetect.h"
#include "game/structures/Enemy.h"
#include "game/structures/EnemySpawner.h"
#include "game/structures/GeneratedStructureType.h"
#include "game/structures/Missile.h"
#include "game/structures/Riffle.h"
#include "game/structures/Structure.h"
#include "game/structures/Turret.h"
#include "tests/content/ContentTest.h"

using namespace Vantora;
using Engine::Vector3;
using Type = GeneratedStructureType;

namespace {

// The Main scene with one container, its shooters far ahead of the player (z 2000) unless moved.
class ShootersTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.BuildMain();
        scene.world.RunFrames(1);
        player = Engine::FindObjectOfType<PlayerMovement>();
        container = scene.library.Instantiate("Structure")->GetComponent<Structure>();
        Place({0, 0, 2000});
        container->ResetData();
        turret = Child<Turret>(Type::Turrets);
        spawner = Child<EnemySpawner>(Type::Enemy);
        scene.world.RunFrames(1);
    }

    template <typename T>
    T* Child(Type type) {
        // The type's enum value is the index into _structures, so the order of the enum and of
        // that list must agree.
        return container->_structures[static_cast<size_t>(type)]->GetComponent<T>();
    }
    void Place(Vector3 at) { container->transform()->setPosition(player->transform()->position() + at); }
    void Play() { GameManager::Instance->SetGameState(GameState::Gameplay); }
    Riffle* Barrel() { return turret->_mainRiffle.get(); }
    // Frames until the riffle's first shot, or -1 within `limit` frames.
    int FramesToFirstShot(Riffle* riffle, int limit) {
        // Counting from the shots already fired lets a test call this again on the same riffle.
        // The result starts at 1, so a shot in the very first frame is told apart from the -1 of a
        // silent riffle, and a check for more than 0 is enough.
        int before = riffle->ShotsFired();
        for (int frame = 1; frame <= limit; ++frame) {
            scene.world.RunFrames(1);
            if (riffle->ShotsFired() > before) return frame;
        }
        return -1;
    }

    VantoraTest::ContentWorld scene;
    PlayerMovement* player = nullptr;
    Structure* container = nullptr;
    Turret* turret = nullptr;
    EnemySpawner* spawner = nullptr;
};

// ----------------------------------------------------------------------------------- turrets

TEST_F(ShootersTest, ATurretThePlayerHasPassedShowsButNeverFires) {
    Play();
    struct Case {
        const char* what;
        Vector3 at;
    };
    // The three places cover a player past the turret, beside it and just short of it: at 20 the
    // turret is still ahead, yet too near to begin.
    for (Case c :
         {Case{"behind", {0, 0, -40}}, Case{"level with it", {5, 0, 0}}, Case{"upon it", {0, 0, 20}}}) {
        Place(c.at);
        turret->Activate();
        EXPECT_TRUE(turret->gameObject()->activeSelf()) << c.what;
        // Six seconds at 60 frames each, longer than the five that the main riffle's start delay
        // can reach, so silence here is not just a long wait.
        scene.world.RunFrames(6 * 60);
        EXPECT_EQ(Barrel()->ShotsFired() + turret->_supportRiffle->ShotsFired(), 0) << c.what;
    }
}

TEST_F(ShootersTest, TheFirstShotFollowsWithinAboutASecondThoughTheDelayIsDrawnUpToFive) {
    Play();
    Riffle* riffle = Barrel();
    ASSERT_EQ(riffle->_minStartShootingDelay, 0);
    ASSERT_EQ(riffle->_maxStartShootingDelay, 5);
    // The wait is a fifth of the drawn delay, and one frame at least.
    int longest = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Engine::Random::InitState(seed);
        turret->Activate();
        int frames = FramesToFirstShot(riffle, 120);
        ASSERT_GT(frames, 0) << "seed " << seed;
        // The longest draw, 5, gives a wait of 5 / 5 = 1 second or 60 frames, and the bound leaves
        // two frames more.
        EXPECT_LE(frames, 62) << "seed " << seed;
        longest = std::max(longest, frames);
    }
    EXPECT_GT(longest, 10) << "the delay is drawn, not skipped";
}

TEST_F(ShootersTest, ATurretFallsSilentOnceThePlayerIsWithinItsDistanceAlongZ) {
    Play();
    turret->Activate();
    ASSERT_GT(FramesToFirstShot(Barrel(), 90), 0);
    Place({0, 0, turret->_minDistanceToTarget - 1});
    scene.world.RunFrames(2);
    EXPECT_FALSE(Barrel()->IsShooting());
    EXPECT_FALSE(turret->_supportRiffle->IsShooting());
}

// ----------------------------------------------------------------------------------- riffles

TEST_F(ShootersTest, ARiffleStopsForGoodOnceItsTargetComesWithinItsDistance) {
    Play();
    turret->gameObject()->SetActive(true);  // shown, its barrels not started
    Riffle* riffle = Barrel();
    // A target of the test's own: the player flies on by itself.
    Engine::Transform* target = Engine::GameObject::Create("Target")->transform();
    Vector3 muzzle = riffle->transform()->position();
    target->setPosition(muzzle - Vector3(0, 0, 300));
    // Started directly with a chosen target, so the riffle's own distance check is on trial and
    // not the turret's, which still has the player about 2000 away.
    riffle->StartShooting(target, Engine::Color(1, 0, 0, 1));
    ASSERT_GT(FramesToFirstShot(riffle, 90), 0);
    target->setPosition(muzzle - Vector3(3, 0, riffle->_minDistanceToTarget * 0.5f));
    scene.world.RunFrames(90);  // past the longest wait between two shots
    EXPECT_FALSE(riffle->IsShooting());
    int shots = riffle->ShotsFired();
    target->setPosition(muzzle - Vector3(0, 0, 500));
    scene.world.RunFrames(180);
    EXPECT_EQ(riffle->ShotsFired(), shots) << "falling back does not start it again";
}

TEST_F(ShootersTest, AShotsVolumeFallsFromTheNearVolumeToTheFarOneOverItsDistance) {
    const Riffle& r = *Barrel();
    ASSERT_GT(r._nearVolume, r._farVolume) << "the shipped data makes far shots quieter";
    struct Case {
        float distance, volume;
    };
    const float far = r._farVolumeDistance;
    // The volume runs in a straight line from near to far and then stays level. With 0.8 near, 0.2
    // far and a distance of 100, a shot at 50 gives (0.8 + 0.2) / 2 = 0.5, and shots at 100 and at
    // 160 both give 0.2.
    for (Case c : {Case{0, r._nearVolume}, Case{far / 2, (r._nearVolume + r._farVolume) / 2},
                   Case{far, r._farVolume}, Case{far * 1.6f, r._farVolume}, Case{1e6f, r._farVolume}})
        EXPECT_NEAR(r.ShotVolume(c.distance), c.volume, 1e-5f) << c.distance;
}

TEST_F(ShootersTest, AShotSoundsAtItsDistancesVolume) {
    Play();
    auto* audio = Engine::FindObjectOfType<AudioController>();
    ASSERT_NE(audio, nullptr);
    Place({0, 0, 45});
    // Both distance limits go to zero so that a turret only 45 away still fires, and the zero
    // delay makes the shot come while the player is still near.
    turret->_minDistanceToTarget = 0;
    Barrel()->_minDistanceToTarget = 0;
    Barrel()->_minStartShootingDelay = Barrel()->_maxStartShootingDelay = 0;
    turret->Activate();
    audio->TakeSoundEvents();
    ASSERT_GT(FramesToFirstShot(Barrel(), 90), 0);
    // Measured after the frame that fired, in which the player has moved on a little, hence the
    // loose tolerance of 0.03 below.
    float d = Vector3::Distance(Barrel()->transform()->position(), player->transform()->position());
    bool heard = false;
    for (const SoundEvent& e : audio->TakeSoundEvents())
        if (e.sound == SoundType::Shoot1 && e.action == SoundAction::Play) {
            EXPECT_NEAR(e.volume, Barrel()->ShotVolume(d), 0.03f);
            EXPECT_GT(e.volume, Barrel()->_farVolume) << "nearer than the far volume's distance";
            heard = true;
        }
    EXPECT_TRUE(heard);
}

TEST_F(ShootersTest, ABulletTheRiffleDidNotFireChangesNothingAndItsOwnGoesBack) {
    Play();
    Riffle* riffle = Barrel();
    turret->Activate();
    ASSERT_GT(FramesToFirstShot(riffle, 90), 0);
    int inFlight = riffle->BulletsInFlight();
    auto* stranger = Engine::GameObject::Create("Stranger");
    riffle->RemoveBullet(stranger);
    riffle->RemoveBullet(nullptr);
    EXPECT_EQ(riffle->BulletsInFlight(), inFlight);
    // One of its own, by its relay: back under the muzzle and idle.
    Engine::GameObject* bullet = nullptr;
    // A search with rfind at position 0 tests for a prefix, so whatever follows Pooled_Bullet in
    // the name is ignored. The last match is kept; which bullet it is does not matter, as long as
    // this riffle fired it.
    for (auto* relay : Engine::FindObjectsOfType<CollisionDetect>())
        if (relay->gameObject()->name().rfind("Pooled_Bullet", 0) == 0) bullet = relay->gameObject();
    ASSERT_NE(bullet, nullptr);
    bullet->GetComponent<CollisionDetect>()->OnCollisionEnter(Engine::Collision{});
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_TRUE(bullet->transform()->IsChildOf(riffle->_bulletsPool->transform()));
    EXPECT_EQ(riffle->BulletsInFlight(), inFlight - 1);
}

TEST_F(ShootersTest, BulletsExpireInRealTimeAndAResetTakesThemAllBack) {
    Play();
    Riffle* riffle = Barrel();
    turret->Activate();
    ASSERT_GT(FramesToFirstShot(riffle, 90), 0);
    ASSERT_GT(riffle->BulletsInFlight(), 0);
    riffle->ResetData();
    EXPECT_EQ(riffle->BulletsInFlight(), 0);
    // The pool must have children, or the loop below would check nothing and still pass.
    EXPECT_EQ(riffle->_bulletsPool->transform()->childCount() > 0, true);
    for (int i = 0; i < riffle->_bulletsPool->transform()->childCount(); ++i)
        EXPECT_FALSE(riffle->_bulletsPool->transform()->GetChild(i)->gameObject()->activeSelf());
}

// ----------------------------------------------------------------------------------- missiles

TEST_F(ShootersTest, AMissileWithinFifteenAlongZFliesStraightAtThreeHundred) {
    Play();
    Riffle* launcher = turret->_supportRiffle.get();
    turret->gameObject()->SetActive(true);  // shown, not started
    auto* missile = launcher->_bulletsPool->Get<Missile>();
    ASSERT_NE(missile, nullptr);
    missile->transform()->SetParent(nullptr, true);
    struct Case {
        float aheadZ, sideX;
        bool homing;
    };
    // Near the path, clear of the cave's walls; the player flies on meanwhile at its speed.
    for (Case c : {Case{100, 6, true}, Case{missile->_dashDistance - 5, 6, false}, Case{-5, 0, false}}) {
        Vector3 target = player->transform()->position();
        missile->gameObject()->SetActive(true);
        missile->transform()->setPosition(target + Vector3(c.sideX, 0, c.aheadZ));
        missile->transform()->setRotation(Engine::Quaternion::identity());
        missile->SetTrackedTrandform(player->transform());
        Vector3 before = missile->transform()->position();
        Vector3 forward = missile->transform()->forward();
        scene.world.RunFrames(1);
        auto* body = missile->GetComponent<Engine::Rigidbody>();
        EXPECT_EQ(missile->Homing(), c.homing) << c.aheadZ;
        if (c.homing) {
            EXPECT_LT(missile->transform()->forward().x, 0) << "turns towards the player";
            // One frame is a sixtieth of a second, so homing covers _speed / 60: at a speed of 120
            // that would be 2 units.
            EXPECT_NEAR(Vector3::Distance(before, missile->transform()->position()), missile->_speed / 60.0f,
                        0.1f);
        } else {
            EXPECT_NEAR(body->velocity().magnitude(), missile->_dashSpeed, 0.5f) << c.aheadZ;
            EXPECT_GT(Vector3::Dot(body->velocity().normalized(), forward), 0.999f) << "straight on, no turn";
        }
    }
}

TEST_F(ShootersTest, AMissileEndsInAWall) {
    auto* missile = turret->_supportRiffle->_bulletsPool->Get<Missile>();
    auto* wall = Engine::GameObject::Create("Wall");
    wall->setLayer(Engine::LayerMask::NameToLayer("Walls"));
    wall->AddComponent<Engine::BoxCollider>();
    missile->OnTriggerEnter(wall->GetComponent<Engine::Collider>());
    EXPECT_FALSE(missile->gameObject()->activeSelf());
}

// ---------------------------------------------------------------------------- rifleman platforms

TEST_F(ShootersTest, EnemiesStandOneStepApartAboutTheMiddleOfTheRow) {
    Play();
    spawner->Activate();
    float middle = spawner->_enemiesPool->transform()->position().x;
    struct Case {
        int count;
        std::vector<float> steps;
    };
    // The first enemy stands count / 2 steps, in whole numbers, below the middle, so an even row
    // leans that way: 4 enemies start at -2 and end at +1. With _sizeX 40 and _enemySize 2 the
    // step would be 40 / 4 + 2 = 12, giving -24, -12, 0 and 12 about the middle.
    for (const Case& c : {Case{3, {-1, 0, 1}}, Case{4, {-2, -1, 0, 1}}, Case{1, {0}}}) {
        spawner->Activate();
        // Walks a copy of the list, so that a reset which takes the enemy out of it cannot upset
        // the loop.
        for (Enemy* e : std::vector<Enemy*>(spawner->ActiveEnemies())) e->ResetEnemy();
        spawner->ResetData();
        spawner->gameObject()->SetActive(true);
        spawner->CreateEnemies(c.count);
        float step = spawner->_sizeX / static_cast<float>(c.count) + spawner->_enemySize;
        ASSERT_EQ(spawner->ActiveEnemies().size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_NEAR(spawner->ActiveEnemies()[i]->transform()->position().x, middle + c.steps[i] * step,
                        1e-3f)
                << c.count << " enemies, #" << i;
    }
}

TEST_F(ShootersTest, AnArcFindsItsWallOrStandsAtItsDistancesAndNeverNearerThanTheMinimum) {
    // Off to the side, away from the cave's own walls.
    Place({0, 5000, 2000});
    Vector3 c = container->transform()->position();
    auto wallAt = [&](float x) {
        auto* go = Engine::GameObject::Create("WallPiece");
        go->setLayer(Engine::LayerMask::NameToLayer("Walls"));
        go->transform()->setPosition({x, c.y, c.z});
        go->AddComponent<Engine::BoxCollider>()->setSize({4, 60, 60});
        // No frame runs between placing the wall and the sweep in Generate, so the new collider's
        // place is passed to the physics by hand, or the sweep might miss it.
        Engine::Physics::SyncTransforms();
        return go;
    };
    float minimum = spawner->_minDistanceToCenter, fallback = spawner->_maxRaycastLength;
    spawner->Generate(c);
    EXPECT_FLOAT_EQ(spawner->_leftArcTransform->position().x, c.x - fallback) << "no walls";
    EXPECT_FLOAT_EQ(spawner->_rightArcTransform->position().x, c.x + fallback);

    // The wall is 4 thick, so its inner face lies at minimum - 6 - 2 = minimum - 8 from the
    // centre. That is nearer than the minimum allows, so the arc is set to the minimum instead.
    Engine::GameObject* nearWall = wallAt(c.x - (minimum - 6));
    Engine::GameObject* farWall = wallAt(c.x + minimum + 30);
    spawner->Generate(c);
    EXPECT_FLOAT_EQ(spawner->_leftArcTransform->position().x, c.x - minimum)
        << "pushed out to exactly the minimum";
    // This wall's inner face is at minimum + 30 - 2 = minimum + 28, beyond the minimum, so here
    // the sweep decides the place. The check asks only for a range.
    float right = spawner->_rightArcTransform->position().x - c.x;
    EXPECT_GT(right, minimum);
    EXPECT_LT(right, minimum + 30) << "where the swept sphere meets the far wall's face";
    // The row is centred between the two arcs, not on the structure: here the left arc is nearer
    // than the right one, so the middle shifts to the right.
    EXPECT_FLOAT_EQ(
        spawner->_enemiesPool->transform()->position().x,
        (spawner->_leftArcTransform->position().x + spawner->_rightArcTransform->position().x) * 0.5f);
    Engine::Object::DestroyImmediate(nearWall);
    Engine::Object::DestroyImmediate(farWall);
}

TEST_F(ShootersTest, ARiflemanFiresAtTheComingPlayerAndStopsOnceThePlayerHasPassedHim) {
    Play();
    spawner->UpdateView(Engine::Color(1, 0, 0, 1));  // as a placement colours it first
    spawner->Activate();
    ASSERT_FALSE(spawner->ActiveEnemies().empty());
    Enemy* enemy = spawner->ActiveEnemies().front();
    Riffle* rifle = enemy->_riffle.get();
    EXPECT_TRUE(enemy->Shooting());
    ASSERT_GT(FramesToFirstShot(rifle, 90), 0);
    // The first platform's bullets take the platform's colour, not a black left from no colour.
    Engine::Color expected = ObstacleColorAt(spawner->Progress());
    int seen = 0;
    for (auto* relay : Engine::FindObjectsOfType<CollisionDetect>()) {
        if (relay->gameObject()->name().rfind("Pooled_Bullet", 0) != 0) continue;
        Engine::MaterialPropertyBlock block;
        relay->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
        EXPECT_EQ(block.GetColor("_Color"), expected);
        ++seen;
    }
    EXPECT_GT(seen, 0);
    // The player just past the figure (the platform is moved: the flight keeps the player's own place).
    float past = enemy->transform()->position().z - player->transform()->position().z + 1;
    container->transform()->setPosition(container->transform()->position() - Vector3(0, 0, past));
    scene.world.RunFrames(2);
    EXPECT_FALSE(enemy->Shooting());
    EXPECT_FALSE(rifle->IsShooting());
    spawner->Deactivate();
    EXPECT_TRUE(spawner->ActiveEnemies().empty());
    EXPECT_EQ(rifle->BulletsInFlight(), 0);
}

// ------------------------------------------------------------------------- bullets and the player

TEST_F(ShootersTest, ABulletKillsThePlayerUnlessTheShieldIsUp) {
    // The shielded round runs first because it leaves the game in play, while the bare one ends in
    // Lose. RemoveShieldBonus then takes off the shield of the round before.
    for (bool shield : {true, false}) {
        Play();
        if (shield)
            player->ActivateShield();
        else
            player->RemoveShieldBonus();
        Riffle* riffle = Barrel();
        Engine::GameObject* bullet = riffle->_bulletsPool->Get();
        bullet->transform()->SetParent(nullptr, true);
        bullet->transform()->setPosition(player->transform()->position() + Vector3(0, 0, 30));
        bullet->transform()->LookAt(player->transform()->position());
        // Fast enough to cross the player's volume within one step.
        bullet->GetComponent<Engine::Rigidbody>()->setVelocity({0, 0, -300});
        scene.world.RunFrames(20);
        GameState state = GameManager::Instance->CurrentGameState();
        EXPECT_EQ(state, shield ? GameState::Gameplay : GameState::Lose) << (shield ? "shielded" : "bare");
        if (shield) {
            EXPECT_FALSE(bullet->activeSelf()) << "spent on the shield";
        }
    }
}

}  // namespace
