#pragma once

#include <cstdint>
#include <vector>

#include "app/DataFile.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "game/course/StructureType.h"
#include "game/structures/RotationType.h"

namespace Engine {
class GameObject;
}

namespace Vantora {
class CameraMovement;
class CavesGenerator;
class CurvedPath;
class PlayerMovement;
}  // namespace Vantora

namespace Vantora::App {

// A procedural rock: an icosphere pushed in and out per corner by a seeded pattern, stretched,
// then faceted.
struct RockModelData {
    uint32_t seed = 0;
    float radius = 1;
    int subdivisions = 1;
    float roughness = 0;  // the largest push, as a fraction of the radius
    Engine::Vector3 stretch = Engine::Vector3::one();
};

struct CavePartVariantData {
    RotationType rotationType = RotationType::Disable;
    std::vector<StructureType> applicableStructureTypes;
    RockModelData model;
};

struct CaveData {
    int order = 0;
    float forwardDeactivationDistance = 0, backwardDeactivationDistance = 0;
    float cavePartSize = 0, wallHeight = 0, wallWidthMultiplier = 0, minDistFromPlayer = 0;
    Engine::Vector3 minWallPositionOffset, maxWallPositionOffset;
    float arcPartScale = 1;

    std::vector<CavePartVariantData> variants;
    Engine::Color diffuseColor, wireframeColor;
    float coloringAnimationDuration = 0;
    Engine::Vector3 colliderSize;
    // Far rocks are drawn with fewer subdivisions: the same seed keeps the same corners.
    int distantSubdivisions = 0;
    float distantFrom = 0;
};

struct SpeedlinesData {
    Engine::Vector3 localPosition;  // from the camera
    float rateOverTime = 0, startSpeed = 0, startLifetime = 0, startSize = 0, shapeRadius = 0, shapeAngle = 0;
    Engine::Color startColor;
};

struct CameraFollowData {
    int order = 0;
    Engine::Vector3 startOffset;
    float movementSpeedX = 0, movementSpeedY = 0;
    float minFOV = 0, maxFOV = 0, fovStep = 0;
    float deactivationParticleDelay = 0;
    Engine::Color fogColorInPortal;
    SpeedlinesData speedlines;
    int speedlinesPoolInitialCount = 0;
    float wireframeProjectorRadius = 0;
    Engine::Color wireframeProjectorColor;
};

// data/cave.json. Every type the walls and rocks ask for (Wall, PortalWall) needs a variant.
CaveData LoadCave(const DataNode& file);
// data/camera_follow.json
CameraFollowData LoadCameraFollow(const DataNode& file);

// The wall generator on the level path, with its part pool (named "CavePartsPool", where the bonus
// world looks for it). Parts sit on the physics layer "Walls".
CavesGenerator* BuildCaves(const CaveData& d, CurvedPath* curvedPath, PlayerMovement* playerMovement);
// Puts the follow on `camera` (the object carrying the camera), with its speed lines and the
// bonus world's wireframe projector as children.
CameraMovement* BuildCameraMovement(const CameraFollowData& d, Engine::GameObject* camera,
                                    PlayerMovement* playerMovement);

}  // namespace Vantora::App
