/*
 * Checks the player's art as built from the real scene data: the skinned bodies and wings, the
 * accessories, the ragdoll that stands in after death, and the particle effects. CharacterArtTest
 * builds the scene, runs one frame and then drives the game state to see effects start, while the
 * CharacterArtRest tests build the same scene without a frame to compare poses. Skinned meshes are
 * baked to vertex positions, so the comparisons see where the bones put them. The last test breaks
 * one field of the art data at a time and expects the start-up error to name it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ContentTest.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "framework/data/DataManager.h"
#include "framework/input/InputController.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterSkin.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerMovement.h"

using namespace Vantora;
using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::ParticleSystem;
using Engine::SkinnedMeshRenderer;
using Engine::Transform;
using Engine::Vector3;

namespace {

using VantoraTest::FindDeep;

// Exact equality would fail on the rounding that skinning brings, so points within a
// ten-thousandth of a unit count as the same.
bool Near(Vector3 a, Vector3 b) {
    return Vector3::Distance(a, b) < 1e-4f;
}

// The player prefab built from the real scene data on the headless engine, with the state machine
// it answers to and the level path it reports to.
class CharacterArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Build({"GameManager", "LevelPath", "Player"});
        manager = Engine::FindObjectOfType<GameManager>();
        player = GameObject::Find("Player");
        movement = player->GetComponent<PlayerMovement>();
        collider = player->GetComponent<PlayerCollider>();
        // The model is shown while the character lives and the ragdoll takes its place on death;
        // the collider holds both, so the tests reach them through it.
        model = collider->_modelObject.get();
        ragdoll = collider->_ragdollObject.get();
        scene.world.RunFrame();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.world.RunFrame();
    }

    // Enters Gameplay by way of WaitingInput, and skips that step if the game is already waiting
    // so the state isn't entered twice.
    void StartPlaying() {
        if (manager->CurrentGameState() != GameState::WaitingInput)
            manager->SetGameState(GameState::WaitingInput);
        manager->SetGameState(GameState::Gameplay);
    }

    // The true takes in inactive children as well, so the accessories of characters not currently
    // worn are covered.
    static std::vector<MeshRenderer*> Renderers(GameObject* root) {
        return root->GetComponentsInChildren<MeshRenderer>(true);
    }

    // Declared before the pointers below, which refer to objects living in this scene and are not
    // deleted by the fixture.
    VantoraTest::ContentWorld scene;
    GameManager* manager = nullptr;
    GameObject* player = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerCollider* collider = nullptr;
    GameObject* model = nullptr;
    GameObject* ragdoll = nullptr;
};

TEST_F(CharacterArtTest, EveryCharacterIsOneLowPolySkinnedMeshOnTheSharedRig) {
    Transform* body = FindDeep(model->transform(), "Body");
    ASSERT_NE(body, nullptr);
    auto* renderer = body->gameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    std::vector<Transform*> bones = renderer->bones();
    // The bones each body must cover. A mesh with no vertex tied to one of them would leave a gap
    // in the figure at that place.
    const char* dressed[] = {"Hips",       "Spine",      "Chest",      "Head",  "UpperArm_L",
                             "LowerArm_L", "UpperArm_R", "LowerArm_R", "Leg_L", "Knee_L",
                             "Foot_L",     "Leg_R",      "Knee_R",     "Foot_R"};
    auto* skin = player->GetComponent<CharacterSkin>();
    ASSERT_EQ(skin->_characterMeshes.size(), 10u);
    // Collects mesh addresses, so two characters sharing one mesh would leave fewer than ten in
    // the set.
    std::set<const Engine::Mesh*> distinct;
    for (const auto& mesh : skin->_characterMeshes) {
        ASSERT_TRUE(mesh && mesh->IsValid());
        distinct.insert(mesh.get());
        EXPECT_GT(mesh->triangleCount(), 150) << mesh->name();
        EXPECT_LE(mesh->triangleCount(), 2000) << mesh->name() << ": a low-poly figure";
        // A vertex names its bone by position in the renderer's bone list, so the set holds the
        // positions that are in use at all.
        std::set<int> used(mesh->boneIndices().begin(), mesh->boneIndices().end());
        EXPECT_EQ(mesh->boneIndices().size(), mesh->vertices().size()) << "every vertex follows a bone";
        for (const char* name : dressed) {
            // The offset of the found bone in the list is the index its vertices carry, which is
            // what is looked up in the set below. Empty slots are skipped before their name is
            // read.
            auto at = std::find_if(bones.begin(), bones.end(),
                                   [&](Transform* t) { return t && t->gameObject()->name() == name; });
            ASSERT_NE(at, bones.end()) << name;
            EXPECT_TRUE(used.count(static_cast<int>(at - bones.begin())))
                << mesh->name() << " leaves " << name << " bare";
        }
    }
    EXPECT_EQ(distinct.size(), 10u);
    // The bones carry no meshes of their own any more; only accessories hang there.
    for (MeshRenderer* r : Renderers(model))
        EXPECT_NE(r->gameObject()->name().find('_'), std::string::npos) << r->gameObject()->name();
}

TEST_F(CharacterArtTest, WingTipsFollowTheTipBones) {
    Transform* wings = FindDeep(model->transform(), "WingsParent");
    ASSERT_NE(wings, nullptr);
    for (const char* kind : {"UpperWings", "BottomWings"}) {
        Transform* wing = wings->Find(kind);
        ASSERT_NE(wing, nullptr) << kind;
        auto* r = wing->gameObject()->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->sharedMaterial() && r->sharedMaterial()->mainTexture()) << kind << " wears a texture";
        std::vector<Vector3> positions, normals;
        // Baked before the bone is touched. The second bake uses the same mesh, so the two lists
        // match vertex by vertex.
        r->BakeMesh(positions, normals);
        // Turning the tip bone moves the outer vertices only.
        std::vector<Transform*> bones = r->bones();
        ASSERT_EQ(bones.size(), 4u);
        bones[1]->setLocalEulerAngles({0, 0, 30});
        std::vector<Vector3> turned;
        r->BakeMesh(turned, normals);
        int moved = 0, kept = 0;
        // A vertex counts as moved beyond a thousandth of a unit, which leaves out rounding. One
        // bone of four is turned, so fewer vertices should move than stay.
        for (size_t i = 0; i < positions.size(); ++i)
            (Vector3::Distance(positions[i], turned[i]) > 1e-3f ? moved : kept) += 1;
        EXPECT_GT(moved, 0) << kind;
        EXPECT_GT(kept, moved) << kind;
        // Puts the bone back, so the next pair of wings is measured from an unturned pose.
        bones[1]->setLocalEulerAngles({0, 0, 0});
    }
}

// Built but not yet run, the wings rest as the data made them.
TEST(CharacterArtRest, WingsComeInMirroredPairs) {
    VantoraTest::ContentWorld scene;
    scene.Build({"GameManager", "LevelPath", "Player"});
    GameObject* model = GameObject::Find("Player")->GetComponent<PlayerCollider>()->_modelObject.get();
    Transform* wings = FindDeep(model->transform(), "WingsParent");
    ASSERT_NE(wings, nullptr);
    for (const char* kind : {"UpperWings", "BottomWings"}) {
        auto* r = wings->Find(kind)->gameObject()->GetComponent<SkinnedMeshRenderer>();
        std::vector<Vector3> positions, normals;
        r->BakeMesh(positions, normals);
        // Each side's vertices, relative to the body's middle.
        Vector3 centre = model->transform()->position();
        std::vector<Vector3> left, right;
        for (Vector3 p : positions) {
            // Vertices within a hundredth of the middle belong to neither side, so the seam at the
            // body doesn't blur the comparison.
            if (p.x < centre.x - 0.01f) left.push_back(p - centre);
            if (p.x > centre.x + 0.01f) right.push_back(p - centre);
        }
        ASSERT_FALSE(left.empty() || right.empty()) << kind;
        // Starts from the first point, so the origin isn't drawn into the box by accident. The
        // list must not be empty, which the assertion above makes sure of.
        auto boundsOf = [](const std::vector<Vector3>& points) {
            Engine::Bounds b(points[0], Vector3::zero());
            for (Vector3 p : points) b.Encapsulate(p);
            return b;
        };
        // Boxes are compared instead of vertices, so the two sides needn't list their points in
        // the same order. A right side centred at x 0.8 needs a left side centred at x -0.8, with
        // equal height, depth and size.
        Engine::Bounds l = boundsOf(left), r2 = boundsOf(right);
        EXPECT_LT(l.min().x, -0.5f) << kind << " reaches out to the left";
        EXPECT_TRUE(Near(l.center, {-r2.center.x, r2.center.y, r2.center.z})) << kind;
        EXPECT_TRUE(Near(l.size(), r2.size())) << kind;
    }
}

TEST_F(CharacterArtTest, AccessoriesAreWornOnlyByTheirOwner) {
    auto* skin = player->GetComponent<CharacterSkin>();
    ASSERT_EQ(skin->_charactersStuff.size(), 10u);
    for (const CharacterStuff& stuff : skin->_charactersStuff) EXPECT_FALSE(stuff.SpecificObjects().empty());
    // The place in the list is the character's number, so an object has to be active exactly when
    // its list belongs to the current character.
    for (size_t c = 0; c < skin->_charactersStuff.size(); ++c)
        for (const auto& object : skin->_charactersStuff[c].SpecificObjects())
            EXPECT_EQ(object->activeSelf(), c == static_cast<size_t>(skin->CurrentCharacter()))
                << object->name();
}

// Built but not yet run, both stand in the pose they were made in.
TEST(CharacterArtRest, RagdollWearsTheModelsSkinInTheSamePlaces) {
    VantoraTest::ContentWorld scene;
    scene.Build({"GameManager", "LevelPath", "Player"});
    GameObject* player = GameObject::Find("Player");
    auto* collider = player->GetComponent<PlayerCollider>();
    for (const char* name : {"Body", "UpperWings", "BottomWings"}) {
        auto* a = FindDeep(collider->_modelObject->transform(), name)
                      ->gameObject()
                      ->GetComponent<SkinnedMeshRenderer>();
        auto* b = FindDeep(collider->_ragdollObject->transform(), name)
                      ->gameObject()
                      ->GetComponent<SkinnedMeshRenderer>();
        ASSERT_TRUE(a && b) << name;
        // Compares the mesh objects themselves, which also means the vertices baked below can be
        // matched by index.
        EXPECT_EQ(a->sharedMesh(), b->sharedMesh()) << name;
        EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial()) << name;
        std::vector<Vector3> pa, pb, na, nb;
        // Sharing a mesh and a material says nothing about the bones. Baking both shows that the
        // two rigs put each vertex in the same place, so the swap on death doesn't make the figure
        // jump.
        a->BakeMesh(pa, na);
        b->BakeMesh(pb, nb);
        ASSERT_EQ(pa.size(), pb.size());
        for (size_t i = 0; i < pa.size(); ++i)
            ASSERT_TRUE(Vector3::Distance(pa[i], pb[i]) < 1e-3f) << name << " vertex " << i;
    }
}

TEST_F(CharacterArtTest, EffectsAreWiredAndWaitForTheGame) {
    ASSERT_FALSE(movement->_speedupParticles.empty());
    std::vector<ParticleSystem*> effects;
    for (const auto& ps : movement->_speedupParticles) effects.push_back(ps.get());
    effects.push_back(movement->_magnetParticle.get());
    ASSERT_TRUE(movement->_shieldComponentsGO);
    // The shield's objects are inactive until it is raised, so the search has to include inactive
    // children.
    effects.push_back(movement->_shieldComponentsGO->GetComponentInChildren<ParticleSystem>(true));
    effects.push_back(collider->_deathPS.get());
    effects.push_back(collider->FirePS.get());
    // Stops the test on a missing effect before the loop below reads from it.
    for (ParticleSystem* ps : effects) ASSERT_NE(ps, nullptr);

    collider->ResetToDefaults();  // shows the ragdoll for a moment, which must not set anything off
    Frames(30);
    for (ParticleSystem* ps : effects) {
        EXPECT_FALSE(ps->isPlaying()) << ps->gameObject()->name();
        // Checked besides isPlaying because a stopped system can still have living particles in
        // the air.
        EXPECT_EQ(ps->particleCount(), 0) << ps->gameObject()->name();
    }
}

TEST_F(CharacterArtTest, DeathBurstAndFireShowOnceTheModelIsSwappedForTheRagdoll) {
    StartPlaying();
    Frames(2);
    // A crash plays the burst and dies; a flame death dies and then sets the ragdoll on fire.
    collider->_deathPS->Play();
    collider->Die();
    collider->FirePS->Play();
    // A few frames let the swap to the ragdoll happen and give both systems time to emit.
    Frames(6);
    ASSERT_EQ(manager->CurrentGameState(), GameState::Lose);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_GT(collider->_deathPS->particleCount(), 0);
    EXPECT_GT(collider->FirePS->particleCount(), 0);
    // The fire must be active together with its parents, so the check fails if the object it hangs
    // from is hidden.
    EXPECT_TRUE(collider->FirePS->gameObject()->activeInHierarchy());
}

TEST_F(CharacterArtTest, ShieldSurroundsTheCharacterAndSpeedUpStreaksTrailBehind) {
    StartPlaying();
    movement->ActivateShield();
    movement->IncreaseSpeed();
    Frames(20);

    // Read after the frames have run, because the player has been flying and the particles are
    // measured against where it is now.
    Vector3 centre = player->transform()->position();
    auto* shield = movement->_shieldComponentsGO->GetComponentInChildren<ParticleSystem>(true);
    std::vector<ParticleSystem*> shieldSystems =
        movement->_shieldComponentsGO->GetComponentsInChildren<ParticleSystem>();
    // Without this, a shield that emitted nothing would pass the loop below without a single
    // comparison.
    ASSERT_GT(shield->particleCount(), 0);
    for (ParticleSystem* ps : shieldSystems)
        for (const Engine::Particle& p : ps->particles())
            EXPECT_LT(Vector3::Distance(ps->WorldPosition(p), centre), 3.0f) << ps->gameObject()->name();

    for (const auto& ps : movement->_speedupParticles) {
        ASSERT_GT(ps->particleCount(), 0) << ps->gameObject()->name();
        // Flight goes towards +z, so a streak that trails behind has a smaller z than its emitter.
        // Particles are converted to world space first, as the emitter's position is in world
        // space too.
        float emitterZ = ps->transform()->position().z;
        for (const Engine::Particle& p : ps->particles())
            EXPECT_LT(ps->WorldPosition(p).z, emitterZ) << ps->gameObject()->name() << " streaks forward";
    }
}

// The start's error with one field of the art changed.
std::string BrokenArt(const std::function<void(nlohmann::ordered_json&)>& change) {
    // Works on a scratch copy of the data, so the shipped file stays as it is. The edit has to
    // come before the start, and the log capture keeps the expected error out of the test output.
    VantoraTest::ScratchData data;
    data.Edit("character_art.json", change);
    Engine::LogCapture quiet;
    return VantoraTest::StartError(data.dir());
}

TEST(CharacterArtData, NamesTheFieldThatDoesNotFitThePrefab) {
    // Pairs a change with the path the error must contain, written with dots for names and
    // zero-based indexes for lists.
    struct Case {
        std::function<void(nlohmann::ordered_json&)> change;
        std::string field;
    };
    // Changing the bone under mirror in the fifth body entry, for instance, has to be reported as
    // body[4].mirror.bone. An unknown character is the exception, reported against the whole
    // characters list. The last case gives a lifetime whose first number is larger than its
    // second.
    const Case cases[] = {
        {[](auto& j) { j["body"][0]["bone"] = "Tail"; }, "body[0].bone"},
        {[](auto& j) { j["body"][4]["mirror"]["bone"] = "Wing"; }, "body[4].mirror.bone"},
        {[](auto& j) { j["characters"][3]["accessories"][0]["bone"] = "Tail"; },
         "characters[3].accessories[0].bone"},
        {[](auto& j) { j["characters"][8]["body"][0]["shapes"][0]["color"] = "teal"; },
         "characters[8].body[0].shapes[0].color"},
        {[](auto& j) { j["characters"][1]["character"] = "Astronaut"; }, "characters"},
        {[](auto& j) { j["wings"]["lower"]["tipBone"] = "Tail"; }, "wings.lower.tipBone"},
        {[](auto& j) { j["body"][0]["shapes"][0]["color"] = "chartreuse"; }, "body[0].shapes[0].color"},
        {[](auto& j) {
             j["wings"]["upper"]["outlineXZ"] = {0, 1, -1, 0};
         },
         "wings.upper.outlineXZ"},
        {[](auto& j) { j["effects"]["fireRagdollPart"] = "Cape"; }, "effects.fireRagdollPart"},
        {[](auto& j) {
             j["effects"]["magnet"]["main"]["startLifetime"] = {2, 1};
         },
         "effects.magnet.main.startLifetime"},
    };
    for (const Case& c : cases) {
        std::string error = BrokenArt(c.change);
        // The file and the field are looked for separately, so the wording of the message around
        // them is free to change.
        EXPECT_NE(error.find("character_art.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

}  // namespace
