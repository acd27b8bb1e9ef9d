// Colliders are read straight into the engine's collider components: what the data gives reaches
// the physics world, and what it leaves out keeps the engine's default.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/DataNode.h"
#include "content/FieldReader.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "tests/content/ContentTest.h"

using namespace Vantora;
using Json = nlohmann::ordered_json;

namespace {

Engine::Vector3 Vec(const Json& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// A collider already in the physics world, read again: the world's shape follows the new value.
TEST(Colliders, AValueReadIntoASimulatedColliderReachesItsShape) {
    VantoraTest::ContentWorld scene;
    auto* ball = Engine::GameObject::Create("Ball")->AddComponent<Engine::SphereCollider>();
    auto* box = Engine::GameObject::Create("Box")->AddComponent<Engine::BoxCollider>();
    // Asking for the bounds puts the shapes in the world as they are now.
    ASSERT_NEAR(ball->bounds().extents.x, ball->radius(), 1e-4);
    ASSERT_NEAR(box->bounds().extents.y, box->size().y / 2, 1e-4);

    const Content::ReadContext context;
    Content::ReadFields(Content::DataNode::Parse(R"({"radius": 3})", "test.json"), *ball, context);
    Content::ReadFields(Content::DataNode::Parse(R"({"size": [2, 8, 4]})", "test.json"), *box, context);
    EXPECT_NEAR(ball->bounds().extents.x, 3, 1e-4);
    EXPECT_NEAR(box->bounds().extents.y, 4, 1e-4);
}

// The player's colliders carry player.json's values; a value the file leaves out is the engine's.
TEST(Colliders, ThePlayersCollidersCarryTheDataAndTheEnginesDefaults) {
    VantoraTest::ScratchData data;
    Json body, pickup;
    data.Edit("player.json", [&](Json& file) {
        file["player"]["bodyCollider"].erase("direction");
        file["player"]["pickupTrigger"].erase("center");
        body = file["player"]["bodyCollider"];
        pickup = file["player"]["pickupTrigger"];
    });
    ASSERT_EQ(body["shape"], "capsule");
    ASSERT_EQ(pickup["shape"], "sphere");

    VantoraTest::ContentWorld scene(data.dir());
    scene.Build({"GameManager", "ScoreManager", "LevelPath", "Player"});
    Engine::GameObject* player = Engine::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    auto* capsule = player->GetComponent<Engine::CapsuleCollider>();
    auto* sphere =
        player->transform()->Find("PickupTrigger")->gameObject()->GetComponent<Engine::SphereCollider>();
    ASSERT_NE(capsule, nullptr);
    ASSERT_NE(sphere, nullptr);
    auto* fresh = Engine::GameObject::Create("Fresh");
    const auto* freshCapsule = fresh->AddComponent<Engine::CapsuleCollider>();
    const auto* freshSphere = fresh->AddComponent<Engine::SphereCollider>();

    EXPECT_EQ(capsule->center(), Vec(body["center"]));
    EXPECT_FLOAT_EQ(capsule->radius(), body["radius"].get<float>());
    EXPECT_FLOAT_EQ(capsule->height(), body["height"].get<float>());
    EXPECT_EQ(capsule->direction(), freshCapsule->direction());
    EXPECT_FALSE(capsule->isTrigger());

    EXPECT_EQ(sphere->center(), freshSphere->center());
    EXPECT_FLOAT_EQ(sphere->radius(), pickup["radius"].get<float>());
    EXPECT_TRUE(sphere->isTrigger());
}

}  // namespace
