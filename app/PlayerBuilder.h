#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CharacterArt.h"
#include "app/DataFile.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "game/player/PlayerSettings.h"

namespace Vantora::App {

enum class PlayerColliderShape { Sphere, Box, Capsule };

// One collider of the player prefab. Sphere: radius; box: size; capsule: radius, height, direction.
struct PlayerColliderData {
    PlayerColliderShape shape = PlayerColliderShape::Sphere;
    Engine::Vector3 center;
    Engine::Vector3 size = Engine::Vector3::one();
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

// A bone of the animated model; the parent is an earlier bone, or "" for the model's root.
struct PlayerBoneData {
    std::string name;
    std::string parent;
    Engine::Vector3 position;
    Engine::Vector3 eulerAngles;
};

struct RagdollJointData {
    std::string connectedBody;  // an earlier part
    Engine::Vector3 anchor;
    Engine::Vector3 axis = Engine::Vector3::right();
    Engine::Vector3 swingAxis = Engine::Vector3::up();
    float lowTwistLimit = -20, highTwistLimit = 70, swing1Limit = 40, swing2Limit = 40;
};

// One body of the ragdoll; all parts sit side by side under the ragdoll's root.
struct RagdollPartData {
    std::string name;
    Engine::Vector3 position;
    Engine::Vector3 eulerAngles;
    float mass = 1;
    PlayerColliderData collider;
    std::optional<RagdollJointData> joint;
};

// Everything data/player.json says about the player prefab.
struct PlayerPrefabData {
    Engine::Vector3 startPosition;
    PlayerColliderData bodyCollider;
    PlayerColliderData pickupTrigger;

    int32_t movementOrder = 0;
    PlayerSettings playerSettings;
    float coinsDistance = 0, coinsPerDistance = 0;
    float speedUpDuration = 0, speedMultiplier = 1;
    Engine::Color startSpeedUpParticlesColor, endSpeedUpParticlesColor;
    float speedUpParticleDeactivationDuration = 0;
    float shieldBonusDuration = 0;

    int32_t colliderOrder = 0;
    int32_t startAnimationStandInOrder = 0;

    std::vector<PlayerBoneData> bones;
    float ragdollDrag = 0;
    std::vector<RagdollPartData> ragdollParts;

    // The look, from the file that "characterArt" names beside player.json; none builds a bare rig.
    std::shared_ptr<const CharacterArtData> art;
};

// Throws DataError naming the file and field at the first missing or malformed value.
PlayerPrefabData LoadPlayerPrefabData(const DataNode& file);

// Builds the player object named "Player" in the scene being built. Needs the physics world and its
// layers (ApplyPhysicsLayers) first, and takes the level path already in the scene.
void BuildPlayer(const PlayerPrefabData& data);

// data/physics.json: the layer names by index and the layer pairs that never collide.
struct PhysicsLayersData {
    std::vector<std::pair<int, std::string>> layers;
    std::vector<std::pair<int, int>> ignoredCollisions;
};

// Throws DataError when an index or name repeats, a pair names an unknown layer, or one of the
// layers the game looks up by name is missing.
PhysicsLayersData LoadPhysicsLayersData(const DataNode& file);

// Names the current physics world's layers and sets its collision matrix.
void ApplyPhysicsLayers(const PhysicsLayersData& data);

}  // namespace Vantora::App
