/*
 * Exercises the things placed along a course one at a time: rings, pickups, rock columns, tree
 * clumps, birds and their colours. The fixture builds Main, finds the player and its pickup
 * trigger, and sets two containers far away with everything in them switched off. A test fetches
 * one kind through Child, activates it, then either calls its trigger handler directly or runs
 * frames, and reads what is left. Score and game state come from singletons, so scores are
 * compared as differences. The two tests at the end skip Main and build their components by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/art/StructureArt.h"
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
#include "game/course/CavePart.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/presentation/LevelThemeData.h"
#include "game/score/ScoreManager.h"
#include "game/structures/Bird.h"
#include "game/structures/Birds.h"
#include "game/structures/CollisionDetect.h"
#include "game/structures/GeneratedStructureType.h"
#include "game/structures/MagnetComponent.h"
#include "game/structures/MeshRendererController.h"
#include "game/structures/Ring.h"
#include "game/structures/Rock.h"
#include "game/structures/Shield.h"
#include "game/structures/Structure.h"
#include "game/structures/Trees.h"
#include "game/structures/Turret.h"
#include "tests/content/ContentTest.h"

using namespace Vantora;
using Engine::Vector3;
using Type = GeneratedStructureType;

using VantoraTest::Block;

namespace {

// The second argument is the reference: each half-size may differ from it by a fifth plus 0.001,
// so 5 accepts roughly 4 to 6. Centres are not compared.
void ExpectNearBounds(const Engine::Bounds& a, const Engine::Bounds& b) {
    // Fewer faces round the torus cut its corners a little, no more.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a.extents[i], b.extents[i], 0.2f * b.extents[i] + 1e-3f) << i;
}

// The Main scene with one container of each kind, far from the course (z 20000) unless moved.
class StructureTest : public ::testing::Test {
protected:
    // The order matters: Main must be built before the player can be looked up, and the containers
    // are moved before their reset so that the frame at the end runs with them already in place
    // and switched off.
    void SetUp() override {
        scene.BuildMain();
        scene.world.RunFrames(1);
        player = Engine::FindObjectOfType<PlayerMovement>();
        pickupTrigger = player->transform()->Find("PickupTrigger")->GetComponent<Engine::Collider>();
        rings = scene.library.Instantiate("RingStructure")->GetComponent<Structure>();
        container = scene.library.Instantiate("Structure")->GetComponent<Structure>();
        for (Structure* s : {rings, container}) {
            s->transform()->setPosition({0, 500, 20000});
            // As a placement does: every kind switched off first.
            s->ResetData();
        }
        scene.world.RunFrames(1);
    }

    // The enum value is the index into _structures, so the two must keep the same order. T has to
    // be a component on the object in that slot; Trees, for one, serves both Trees_1 and Trees_2.
    template <typename T>
    T* Child(Structure* structure, Type type) {
        return structure->_structures[static_cast<size_t>(type)]->GetComponent<T>();
    }
    Ring* TheRing() { return Child<Ring>(rings, Type::Ring); }
    float Score() const { return ScoreManager::Instance->LevelScore(); }

    VantoraTest::ContentWorld scene;
    PlayerMovement* player = nullptr;
    Engine::Collider* pickupTrigger = nullptr;
    Structure* rings = nullptr;
    Structure* container = nullptr;
};

// ------------------------------------------------------------------------------------- rings

TEST_F(StructureTest, AFarRingDrawsTheSameTorusWithFewerFaces) {
    Content::StructureArtDef art;
    Content::ReadContext context = scene.library.Context(nullptr);
    Content::ReadValue(scene.library.File("structures.json").Field("art"), art, context);
    // The argument true takes in inactive children, which is needed because the fixture's reset
    // has switched the ring off.
    auto* model = TheRing()->GetComponentInChildren<Engine::MeshRenderer>(true);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->distantMesh(), nullptr);
    EXPECT_EQ(model->distantFrom(), art.ringDistantFrom);
    EXPECT_LT(model->distantMesh()->triangleCount(), model->sharedMesh()->triangleCount());
    ExpectNearBounds(model->distantMesh()->bounds(), model->sharedMesh()->bounds());
}

TEST_F(StructureTest, ARingPaysOnceHoweverManyContactsAndSweepsArrive) {
    struct Case {
        const char* what;
        int contacts;
        bool sweptFirst;
    };
    // One ring goes through all three cases, so each Activate also has to undo the previous
    // collection. A sweep is a direct CollectRing call, a contact goes through the trigger
    // handler.
    for (Case c : {Case{"two contacts", 2, false}, Case{"a sweep, then a contact", 1, true},
                   Case{"a sweep, then three contacts", 3, true}}) {
        Ring* ring = TheRing();
        ring->Activate();
        float before = Score();
        if (c.sweptFirst) ring->CollectRing(true, player->transform());
        for (int i = 0; i < c.contacts; ++i) ring->OnTriggerEnter(pickupTrigger);
        // Payment comes when the ring's flight ends, not on contact; sixty frames, one second,
        // leave time for it and for a second payment to show up if there were one.
        scene.world.RunFrames(60);
        EXPECT_FLOAT_EQ(Score() - before, ring->Score()) << c.what;
        EXPECT_FALSE(ring->gameObject()->activeSelf()) << c.what;
    }
}

TEST_F(StructureTest, ARingResetMidFlightPaysThenAndIsReadyAgain) {
    Ring* ring = TheRing();
    for (bool deactivate : {false, true}) {
        ring->Activate();
        float before = Score();
        ring->OnTriggerEnter(pickupTrigger);
        // Three frames are enough to start the flight and too few to end it, so the score has not
        // moved yet and the reset has to settle it.
        scene.world.RunFrames(3);
        ASSERT_TRUE(ring->IsCollected());
        EXPECT_FLOAT_EQ(Score(), before) << "still flying";
        if (deactivate)
            ring->Deactivate();
        else
            ring->ResetData();
        EXPECT_FLOAT_EQ(Score() - before, ring->Score());
        EXPECT_FALSE(ring->IsCollected());
        EXPECT_FALSE(ring->gameObject()->activeSelf());
        EXPECT_EQ(ring->transform()->localPosition(), Vector3::zero());
        scene.world.RunFrames(60);
        EXPECT_FLOAT_EQ(Score() - before, ring->Score()) << "and never again";
    }
}

TEST_F(StructureTest, OnlyThePlayersPickupLayerCollectsARing) {
    Ring* ring = TheRing();
    ring->Activate();
    Engine::GameObject* other = Block({0, 0, 20000}, "Default");
    ring->OnTriggerEnter(other->GetComponent<Engine::Collider>());
    ring->OnTriggerEnter(player->GetComponent<Engine::Collider>());  // the body, not the pickup trigger
    EXPECT_FALSE(ring->IsCollected());
}

TEST_F(StructureTest, ARingInsideAWallIsHiddenByItsNextFrame) {
    Block(rings->transform()->position(), "Walls");
    // Unlike a shield, which refuses to appear at activation, a ring is shown first and looks for
    // walls during the following frame.
    TheRing()->Activate();
    EXPECT_TRUE(TheRing()->gameObject()->activeSelf()) << "shown at activation";
    scene.world.RunFrames(1);
    EXPECT_FALSE(TheRing()->gameObject()->activeSelf());
}

// ----------------------------------------------------------------------------------- pickups

TEST_F(StructureTest, APickupInAWallOrObstacleIsNeverShownAndOneBesideIgnoredObjectsIs) {
    auto* shield = Child<Shield>(container, Type::Shield);
    for (const char* layer : {"Walls", "Obstacle"}) {
        Engine::GameObject* block = Block(container->transform()->position(), layer);
        shield->Activate();
        EXPECT_FALSE(shield->gameObject()->activeSelf()) << layer;
        // The same block still fills the space; listing it as ignored is the only change between
        // the refused activation and the accepted one.
        shield->_ignoredObjects.emplace_back(block);
        shield->Activate();
        EXPECT_TRUE(shield->gameObject()->activeSelf()) << layer << " but ignored";
        shield->_ignoredObjects.clear();
        Engine::Object::DestroyImmediate(block);
    }
    Engine::GameObject* decoration = Block(container->transform()->position(), "Default");
    shield->Activate();
    EXPECT_TRUE(shield->gameObject()->activeSelf()) << "other layers do not block";
    Engine::Object::DestroyImmediate(decoration);
}

TEST_F(StructureTest, AShieldOutsideGameplayIsTakenButGrantsNothing) {
    auto* shield = Child<Shield>(container, Type::Shield);
    shield->Activate();
    ASSERT_TRUE(shield->gameObject()->activeSelf());
    ASSERT_NE(GameManager::Instance->CurrentGameState(), GameState::Gameplay);
    shield->OnTriggerEnter(pickupTrigger);
    EXPECT_FALSE(shield->gameObject()->activeSelf());
    EXPECT_FALSE(player->ShieldActive());
    GameManager::Instance->SetGameState(GameState::Gameplay);
    std::vector<GeneratedStructureType> heard;
    player->OnBonusPickedUp.Subscribe([&](GeneratedStructureType type) { heard.push_back(type); });
    shield->Activate();
    shield->OnTriggerEnter(pickupTrigger);
    EXPECT_TRUE(player->ShieldActive());
    EXPECT_EQ(heard, std::vector<GeneratedStructureType>{GeneratedStructureType::Shield})
        << "the HUD hears it";
}

TEST_F(StructureTest, AMagnetPullsTheRingsWithinItsRadiusUntilItsTimeIsUp) {
    Ring* nearRing = TheRing();
    Structure* far = scene.library.Instantiate("RingStructure")->GetComponent<Structure>();
    Vector3 at = player->transform()->position();
    // At 50 and 120 ahead of the player the rings lie on either side of the magnet's radius of 80.
    rings->transform()->setPosition(at + Vector3(0, 0, 50));
    far->transform()->setPosition(at + Vector3(0, 0, 120));
    scene.world.RunFrames(1);
    Ring* farRing = Child<Ring>(far, Type::Ring);
    nearRing->Activate();
    farRing->Activate();
    scene.world.RunFrames(1);
    auto* magnet = player->gameObject()->AddComponent<MagnetComponent>(1.0f, 80.0f);
    scene.world.RunFrames(2);
    EXPECT_TRUE(nearRing->IsCollected());
    EXPECT_FALSE(farRing->IsCollected()) << "beyond the radius";
    // Only about three frames of the magnet's one second have passed, so its removal here is
    // caused by the state change and not by its timer.
    GameManager::Instance->SetGameState(GameState::Win);
    scene.world.RunFrames(1);
    EXPECT_TRUE(player->gameObject()->GetComponents<MagnetComponent>().empty()) << "a state change ends it";
    (void)magnet;
}

TEST_F(StructureTest, AMagnetChimesOnlyWhenTheChimeIsNotAlreadyPlaying) {
    auto* audio = Engine::FindObjectOfType<AudioController>();
    ASSERT_NE(audio, nullptr);
    player->gameObject()->AddComponent<MagnetComponent>(5.0f, 80.0f);
    // Taking the events empties the queue, so sounds from the set-up are not counted against the
    // first ring.
    audio->TakeSoundEvents();
    // One ring comes into reach each frame, as rings do when the magnet flies along a ring line.
    const int ringCount = 21;
    int chimes = 0;
    for (int i = 0; i < ringCount; ++i) {
        Structure* holder = scene.library.Instantiate("RingStructure")->GetComponent<Structure>();
        // The sideways offset cycles through -16, -8, 0, 8 and 16. At the widest the ring is about
        // 43 away, well inside the radius of 80, so each ring is caught within its one frame.
        holder->transform()->setPosition(player->transform()->position() +
                                         Vector3(static_cast<float>(i % 5) * 8 - 16, 0, 40));
        holder->ResetData();
        Ring* ring = Child<Ring>(holder, Type::Ring);
        ring->Activate();
        // Asked before the frame runs, because the frame that catches the ring may itself start
        // the chime.
        const bool chiming = audio->IsPlaying(SoundType::ScoreCollected);
        scene.world.RunFrames(1);
        ASSERT_TRUE(ring->IsCollected()) << "ring " << i;
        int heard = 0;
        for (const SoundEvent& e : audio->TakeSoundEvents())
            heard += e.sound == SoundType::ScoreCollected && e.action == SoundAction::Play ? 1 : 0;
        EXPECT_EQ(heard, chiming ? 0 : 1) << "ring " << i << (chiming ? " while chiming" : " in silence");
        chimes += heard;
    }
    EXPECT_GE(chimes, 1);
    EXPECT_LT(chimes, ringCount) << "the chime is not restarted for every ring";
}

// ------------------------------------------------------------------------------------- rocks

TEST_F(StructureTest, ARockColumnStacksPastItsHeightAndFallsFromTheFootUp) {
    auto* rock = Child<Rock>(container, Type::Rock);
    // With pieces of 10 at scale 1, ten reach 100 exactly, which does not exceed it, so an
    // eleventh is stacked and the column ends at 110. Equal scale limits take chance out of the
    // sizes.
    rock->_height = 100;
    rock->_rockSize = 10;
    rock->_minScale = rock->_maxScale = 1;
    rock->Activate();
    const auto& colliders = rock->Colliders();
    ASSERT_EQ(colliders.size(), 11u) << "stops once the stack exceeds 100, not at 100";
    // A piece is held in place by its body's constraints; having none left is how its release is
    // recognised. Index 10 is the foot of the column and index 0 the top.
    auto released = [&](size_t i) {
        return colliders[i]->attachedRigidbody()->constraints() == Engine::RigidbodyConstraints::None;
    };
    const int rockLayer = Engine::LayerMask::NameToLayer("Rock");
    const int walls = Engine::LayerMask::NameToLayer("Walls");
    scene.world.RunFrames(2);
    EXPECT_TRUE(released(10)) << "the lowest falls first";
    EXPECT_FALSE(released(9));
    EXPECT_EQ(colliders[10]->gameObject()->layer(), rockLayer);
    // Frames last 1/60 s here: 2 + 24 is 26 frames, or 0.43 s, by which time the second piece has
    // gone and the third has not.
    scene.world.RunFrames(24);  // 0.43 s
    EXPECT_TRUE(released(9));
    EXPECT_FALSE(released(8));
    // At 56 frames the foot, loose since the first two, is past its 0.8 s on the rock layer; the
    // piece above it was released later and is not.
    scene.world.RunFrames(30);  // 0.93 s
    EXPECT_EQ(colliders[10]->gameObject()->layer(), walls) << "joins the walls 0.8 s after its fall";
    EXPECT_EQ(colliders[9]->gameObject()->layer(), rockLayer);
    Vector3 v = colliders[10]->attachedRigidbody()->velocity();
    // Opposite signs give a negative product: a rock at x 60 must move with negative x, one at x
    // -60 with positive.
    EXPECT_LT(v.x * rock->transform()->position().x, 0) << "launched towards the course, away from its side";

    // Deactivated mid-fall: no more releases, every piece gone.
    rock->Deactivate();
    scene.world.RunFrames(60);
    EXPECT_TRUE(rock->Colliders().empty());
    EXPECT_EQ(rock->_rocksPool->transform()->childCount(), 0);
}

TEST_F(StructureTest, ARockWithNoWallBesideItStandsJustOutsideOnItsSide) {
    auto* rock = Child<Rock>(container, Type::Rock);
    bool left = false, right = false;
    // The seeds make the draw of the side repeatable, and twelve of them must produce both sides
    // at least once.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Engine::Random::InitState(seed);
        rock->Activate();
        float x = rock->transform()->position().x;
        EXPECT_EQ(std::fabs(x), 60.0f);
        left = left || x < 0;
        right = right || x > 0;
    }
    EXPECT_TRUE(left && right);
}

// ------------------------------------------------------------------------------------- trees

TEST_F(StructureTest, AClumpOfTreesNeverStandsEmpty) {
    auto* trees = Child<Trees>(container, Type::Trees_1);
    for (int i = 0; i < 60; ++i) {
        trees->Activate();
        int shown = 0;
        for (const auto& tree : trees->_treesMRs) shown += tree->gameObject()->activeSelf() ? 1 : 0;
        ASSERT_GT(shown, 0) << "activation " << i;
    }
}

TEST_F(StructureTest, TreesGiveWayToAnObstacleInTheirSpaceAtOnceOrLater) {
    auto* trees = Child<Trees>(container, Type::Trees_2);
    Engine::GameObject* block = Block(container->transform()->position(), "Obstacle");
    trees->Activate();
    EXPECT_FALSE(trees->gameObject()->activeSelf()) << "on activation";
    Engine::Object::DestroyImmediate(block);
    // Brings physics up to date with the block's removal, so the activation that follows does not
    // test against a collider that is gone.
    Engine::Physics::SyncTransforms();
    trees->Activate();
    ASSERT_TRUE(trees->gameObject()->activeSelf());
    Block(container->transform()->position() + Vector3(5, 0, 0), "Obstacle");
    scene.world.RunFrames(1);
    EXPECT_FALSE(trees->gameObject()->activeSelf()) << "an obstacle that moved in later";
}

// ------------------------------------------------------------------------------------- birds

TEST_F(StructureTest, BirdsCrossMirroredAboutTheMiddleAndNoMoreThanAllowedFlyAtOnce) {
    auto* birds = Child<Birds>(container, Type::Birds);
    container->transform()->setPosition({10, 500, 20000});
    birds->Activate();
    // Set after Activate so these values hold for the spawns below. The container at x 10 with an
    // offset of 30 gives starts at 40 or -20, and ends at -40 or 20: the mirror line is x 0, not
    // the container.
    birds->_positionOffset = {30, 0, 0};
    birds->_maxActiveBirdsAmount = 3;
    // Equal limits fix each flight at 2 s, which makes the half-way point and the end predictable.
    birds->_minTimer = birds->_maxTimer = 2;
    for (int i = 0; i < 4; ++i) birds->SpawnBird();
    ASSERT_EQ(birds->ActiveBirds().size(), 3u) << "the fourth birth is skipped";
    for (Bird* bird : birds->ActiveBirds()) {
        float x = bird->StartPosition().x;
        EXPECT_TRUE(x == 40.0f || x == -20.0f) << x;
        EXPECT_EQ(bird->EndPosition().x, -x);
    }
    Bird* first = birds->ActiveBirds().front();
    Vector3 start = first->StartPosition(), end = first->EndPosition();
    scene.world.RunFrames(60);
    Vector3 middle = (start + end) * 0.5f;
    EXPECT_NEAR(first->transform()->position().x, middle.x, 0.5f) << "half way after 1 s of 2";
    scene.world.RunFrames(61);
    EXPECT_TRUE(birds->ActiveBirds().empty()) << "back in the pool when the flight ends";
}

// ------------------------------------------------------------------------------- colouring

// Rocks, trees and the rocks of turrets take the obstacle gradient at their progress, not the
// level gradient that paints the walls around them.
TEST_F(StructureTest, RocksTreesAndTurretRocksTakeTheObstacleColourAtTheirProgress) {
    const ColorScheme::LevelThemeData* theme = ColorScheme::ColorSchemeManager::Instance->CurrentLevelTheme();
    ASSERT_NE(theme, nullptr);
    auto* rock = Child<Rock>(container, Type::Rock);
    auto* trees = Child<Trees>(container, Type::Trees_1);
    auto* turret = Child<Turret>(container, Type::Turrets);
    // With no controllers the loop over the turret's rocks would check nothing and still pass.
    ASSERT_FALSE(turret->_rockMeshRendererControllers.empty());
    for (float progress : {0.0f, 0.35f, 0.8f, 1.0f}) {
        std::string what = "at progress " + std::to_string(progress);
        Engine::Color obstacle = theme->ObstaclesGradient().Evaluate(progress);
        // If both gradients gave the same colour here, the test could not tell which one was used.
        ASSERT_NE(obstacle, theme->Gradient().Evaluate(progress))
            << "the shipped theme tells them apart " << what;
        // Rock, Trees and Turret are three pointer types, so the list's type is spelled out. The
        // progress is set before activation because rocks and trees take their colour then.
        for (MeshRendererController* c : std::initializer_list<MeshRendererController*>{rock, trees, turret})
            c->setProgress(progress);
        rock->Activate();
        ASSERT_FALSE(rock->Colliders().empty());
        for (const auto& collider : rock->Colliders()) {
            CavePartData piece = collider->GetComponentInParent<CavePart>()->ActiveStructure();
            EXPECT_EQ(piece.GetColor(), obstacle) << "a rock piece " << what;
        }
        trees->Activate();
        EXPECT_EQ(trees->CurrColor(), obstacle) << "trees " << what;
        // White is not the colour expected: the turret's rocks must show the obstacle colour
        // whatever colour the call brings.
        turret->UpdateView(Engine::Color::white());
        for (const auto& controller : turret->_rockMeshRendererControllers)
            EXPECT_EQ(controller->CurrColor(), obstacle) << "a turret's rock " << what;
        rock->Deactivate();
    }
}

// --------------------------------------------------------------------------- shared pieces

TEST(MeshRendererControllerTest, RecoloursEveryRendererItHasAndSkipsEmptyOnes) {
    VantoraTest::ContentWorld scene;
    auto* go = Engine::GameObject::Create("Obstacle");
    auto* controller = go->AddComponent<Trees>();
    controller->UpdateView(Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(controller->CurrColor(), Engine::Color(1, 0, 0, 1)) << "kept even without renderers";
    auto mesh = std::make_shared<Engine::Mesh>();
    auto material = std::make_shared<Engine::Material>();
    auto* a =
        Engine::GameObject::Create("A", go->transform())->AddComponent<Engine::MeshRenderer>(mesh, material);
    auto* b =
        Engine::GameObject::Create("B", go->transform())->AddComponent<Engine::MeshRenderer>(mesh, material);
    // The empty reference sits in the middle, so b is recoloured only if the loop steps over the
    // gap instead of stopping at it.
    controller->_meshRenderers = {
        Engine::Ref<Engine::MeshRenderer>(a), {}, Engine::Ref<Engine::MeshRenderer>(b)};
    controller->UpdateView(Engine::Color(0, 1, 0, 1));
    for (Engine::MeshRenderer* r : {a, b}) {
        // Both renderers share one material, so the colour has to go into a property block of
        // each; writing it to the material would tint everything that uses it.
        Engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        EXPECT_FALSE(block.isEmpty());
    }
    EXPECT_EQ(material->color(), Engine::Color::white()) << "the shared material is untouched";
}

TEST(CollisionDetectTest, CountsEveryContactAndNamesItsOwnObject) {
    VantoraTest::ContentWorld scene;
    auto* go = Engine::GameObject::Create("Piece");
    auto* relay = go->AddComponent<CollisionDetect>();
    Engine::GameObject* heard = nullptr;
    relay->OnCollisionEnterAction.Subscribe([&](Engine::GameObject* o) { heard = o; });
    // The empty collision carries no other object, so the object heard can only be the one the
    // relay sits on.
    relay->OnCollisionEnter(Engine::Collision{});
    relay->OnCollisionEnter(Engine::Collision{});
    EXPECT_EQ(relay->CollisionCount(), 2);
    EXPECT_EQ(heard, go);
}

}  // namespace
