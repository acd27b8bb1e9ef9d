#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ContentTest.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "framework/data/DataManager.h"
#include "framework/input/InputController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerMovement.h"

using namespace Vantora;
using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::ParticleSystem;
using Engine::Transform;
using Engine::Vector3;

namespace {

using VantoraTest::kDataDir;

Transform* FindDeep(Transform* root, const std::string& name) {
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (Transform* found = FindDeep(root->GetChild(i), name)) return found;
    return nullptr;
}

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
        model = collider->_modelObject.get();
        ragdoll = collider->_ragdollObject.get();
        scene.world.RunFrame();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.world.RunFrame();
    }

    void StartPlaying() {
        if (manager->CurrentGameState() != GameState::WaitingInput)
            manager->SetGameState(GameState::WaitingInput);
        manager->SetGameState(GameState::Gameplay);
    }

    static std::vector<MeshRenderer*> Renderers(GameObject* root) {
        return root->GetComponentsInChildren<MeshRenderer>(true);
    }

    VantoraTest::ContentWorld scene;
    GameManager* manager = nullptr;
    GameObject* player = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerCollider* collider = nullptr;
    GameObject* model = nullptr;
    GameObject* ragdoll = nullptr;
};

TEST_F(CharacterArtTest, BodyHangsOnTheBonesAndStaysLowPoly) {
    const char* bones[] = {"Hips",       "Spine",      "Chest", "Head",   "UpperArm_L", "LowerArm_L",
                           "UpperArm_R", "LowerArm_R", "Leg_L", "Knee_L", "Leg_R",      "Knee_R"};
    for (const char* name : bones) {
        Transform* bone = FindDeep(model->transform(), name);
        ASSERT_NE(bone, nullptr) << name;
        bool dressed = false;
        for (int i = 0; i < bone->childCount(); ++i) {
            auto* r = bone->GetChild(i)->gameObject()->GetComponent<MeshRenderer>();
            dressed |=
                r && r->sharedMesh() && r->sharedMesh()->triangleCount() > 0 && r->sharedMesh()->IsValid();
        }
        EXPECT_TRUE(dressed) << name << " has no mesh of its own";
    }

    int triangles = 0;
    for (MeshRenderer* r : Renderers(model)) triangles += r->sharedMesh()->triangleCount();
    EXPECT_GT(triangles, 150);
    EXPECT_LE(triangles, 600) << "a few hundred triangles for the whole character";
}

TEST_F(CharacterArtTest, WingsComeInMirroredUpperAndLowerPairs) {
    Transform* wings = FindDeep(model->transform(), "WingsParent");
    ASSERT_NE(wings, nullptr);
    auto boundsOf = [&](const char* name) {
        Transform* wing = wings->Find(name);
        EXPECT_NE(wing, nullptr) << name << " must sit right under WingsParent, where it can be animated";
        if (!wing) return Engine::Bounds();
        std::vector<MeshRenderer*> renderers = Renderers(wing->gameObject());
        EXPECT_EQ(renderers.size(), 1u) << name;
        return renderers.empty() ? Engine::Bounds() : renderers[0]->bounds();
    };
    for (const char* kind : {"Wing_Upper", "Wing_Lower"}) {
        Engine::Bounds left = boundsOf((std::string(kind) + "_L").c_str());
        Engine::Bounds right = boundsOf((std::string(kind) + "_R").c_str());
        Vector3 mirrored{-right.center.x, right.center.y, right.center.z};
        EXPECT_LT(left.center.x, -0.3f) << kind << " left wing reaches out to the left";
        EXPECT_TRUE(Near(left.center, mirrored)) << kind;
        EXPECT_TRUE(Near(left.size(), right.size())) << kind;
    }
    // The lower wings sit behind the upper ones.
    EXPECT_LT(boundsOf("Wing_Lower_L").center.z, boundsOf("Wing_Upper_L").center.z);
}

TEST_F(CharacterArtTest, RagdollShowsTheModelsMeshesInTheSamePlaces) {
    std::vector<MeshRenderer*> bodyParts = Renderers(model);
    std::vector<MeshRenderer*> ragdollParts = Renderers(ragdoll);
    ASSERT_EQ(bodyParts.size(), ragdollParts.size());
    for (MeshRenderer* part : bodyParts) {
        Transform* t = part->transform();
        bool twin = false;
        for (MeshRenderer* other : ragdollParts) {
            Transform* o = other->transform();
            twin |= other->sharedMesh() == part->sharedMesh() &&
                    other->sharedMaterial() == part->sharedMaterial() && Near(o->position(), t->position()) &&
                    Near(o->TransformPoint(Vector3::one()), t->TransformPoint(Vector3::one()));
        }
        EXPECT_TRUE(twin) << part->gameObject()->name() << " looks different on the ragdoll";
    }
}

TEST_F(CharacterArtTest, EffectsAreWiredAndWaitForTheGame) {
    ASSERT_FALSE(movement->_speedupParticles.empty());
    std::vector<ParticleSystem*> effects;
    for (const auto& ps : movement->_speedupParticles) effects.push_back(ps.get());
    effects.push_back(movement->_magnetParticle.get());
    ASSERT_TRUE(movement->_shieldComponentsGO);
    effects.push_back(movement->_shieldComponentsGO->GetComponentInChildren<ParticleSystem>(true));
    effects.push_back(collider->_deathPS.get());
    effects.push_back(collider->FirePS.get());
    for (ParticleSystem* ps : effects) ASSERT_NE(ps, nullptr);

    collider->ResetToDefaults();  // shows the ragdoll for a moment, which must not set anything off
    Frames(30);
    for (ParticleSystem* ps : effects) {
        EXPECT_FALSE(ps->isPlaying()) << ps->gameObject()->name();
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
    Frames(6);
    ASSERT_EQ(manager->CurrentGameState(), GameState::Lose);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_GT(collider->_deathPS->particleCount(), 0);
    EXPECT_GT(collider->FirePS->particleCount(), 0);
    EXPECT_TRUE(collider->FirePS->gameObject()->activeInHierarchy());
}

TEST_F(CharacterArtTest, ShieldSurroundsTheCharacterAndSpeedUpStreaksTrailBehind) {
    StartPlaying();
    movement->ActivateShield();
    movement->IncreaseSpeed();
    Frames(20);

    Vector3 centre = player->transform()->position();
    auto* shield = movement->_shieldComponentsGO->GetComponentInChildren<ParticleSystem>(true);
    std::vector<ParticleSystem*> shieldSystems =
        movement->_shieldComponentsGO->GetComponentsInChildren<ParticleSystem>();
    ASSERT_GT(shield->particleCount(), 0);
    for (ParticleSystem* ps : shieldSystems)
        for (const Engine::Particle& p : ps->particles())
            EXPECT_LT(Vector3::Distance(ps->WorldPosition(p), centre), 3.0f) << ps->gameObject()->name();

    for (const auto& ps : movement->_speedupParticles) {
        ASSERT_GT(ps->particleCount(), 0) << ps->gameObject()->name();
        float emitterZ = ps->transform()->position().z;
        for (const Engine::Particle& p : ps->particles())
            EXPECT_LT(ps->WorldPosition(p).z, emitterZ) << ps->gameObject()->name() << " streaks forward";
    }
}

// The start's error with one field of the art changed.
std::string BrokenArt(const std::function<void(nlohmann::ordered_json&)>& change) {
    VantoraTest::ScratchData data;
    data.Edit("character_art.json", change);
    Engine::LogCapture quiet;
    return VantoraTest::StartError(data.dir());
}

TEST(CharacterArtData, NamesTheFieldThatDoesNotFitThePrefab) {
    struct Case {
        std::function<void(nlohmann::ordered_json&)> change;
        std::string field;
    };
    const Case cases[] = {
        {[](auto& j) { j["body"][0]["bone"] = "Tail"; }, "body[0].bone"},
        {[](auto& j) { j["body"][4]["mirror"]["ragdollPart"] = "Wing"; }, "body[4].mirror.ragdollPart"},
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
        EXPECT_NE(error.find("character_art.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

}  // namespace
