/*
 * Reads the cave and camera settings into plain structs, then builds scene objects from them: the
 * wall generator with its pool of rock parts, and the camera follow with its speed lines and
 * wireframe sphere. The Load functions check ranges and the links between fields and reject bad
 * data through Fail, so the Build functions copy values without checking them again. Rock meshes
 * and materials are made once in BuildCaves and reach each pooled part through one shared
 * CavePartAssets. Both builders add their component while activation is held and fill its fields
 * before releasing it.
 */
#include "app/CaveBuilder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/pools/Pool.h"
#include "game/course/CavePart.h"
#include "game/course/CavesGenerator.h"
#include "game/course/CurvedPath.h"
#include "game/course/DeactivatableObject.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/CameraMovement.h"

namespace Vantora::App {

namespace {

struct NamedRotation {
    const char* name;
    RotationType value;
};
// LoadRotationType matches data against these names; its error text lists them by hand, so a new
// entry belongs in both places.
constexpr NamedRotation kRotationTypes[] = {
    {"Rotate_X", RotationType::Rotate_X},   {"Rotate_Y", RotationType::Rotate_Y},
    {"Rotate_Z", RotationType::Rotate_Z},   {"Rotate_XY", RotationType::Rotate_XY},
    {"Rotate_XZ", RotationType::Rotate_XZ}, {"Rotate_YZ", RotationType::Rotate_YZ},
    {"Random", RotationType::Random},       {"Disable", RotationType::Disable},
};

struct NamedStructure {
    const char* name;
    StructureType value;
};
constexpr NamedStructure kStructureTypes[] = {
    {"Wall", StructureType::Wall},           {"Arc", StructureType::Arc},
    {"Floor", StructureType::Floor},         {"PortalWall", StructureType::PortalWall},
    {"PortalArc", StructureType::PortalArc},
};
// What the walls (main course and bonus world) and the rocks ask for.
constexpr StructureType kRequestedTypes[] = {StructureType::Wall, StructureType::PortalWall};

// Gives the data-file name of a type for messages. A type absent from the table yields "?" rather
// than null, so the result can always be joined to a string.
const char* NameOf(StructureType type) {
    for (const NamedStructure& s : kStructureTypes)
        if (s.value == type) return s.name;
    return "?";
}

// The match is exact, including case. Nothing is returned after Fail, so this relies on Fail never
// coming back.
RotationType LoadRotationType(const DataNode& node, const std::string& key) {
    std::string name = node.String(key);
    for (const NamedRotation& r : kRotationTypes)
        if (name == r.name) return r.value;
    node.Fail(key,
              "is not a rotation type (Rotate_X, Rotate_Y, Rotate_Z, Rotate_XY, Rotate_XZ, Rotate_YZ, "
              "Random, Disable)");
}

// Keeps the order and any repeats of the list. An empty list is accepted here; such a variant
// serves no request, and LoadCave's final check decides whether the others suffice.
std::vector<StructureType> LoadStructureTypes(const DataNode& node, const std::string& key) {
    std::vector<StructureType> types;
    for (const std::string& name : node.Strings(key)) {
        auto known = std::find_if(std::begin(kStructureTypes), std::end(kStructureTypes),
                                  [&](const NamedStructure& s) { return name == s.name; });
        if (known == std::end(kStructureTypes))
            node.Fail(key, "names \"" + name +
                               "\", which is not a structure type (Wall, Arc, Floor, PortalWall, PortalArc)");
        types.push_back(known->value);
    }
    return types;
}

// Zero is refused as well as negatives: a zero stretch would flatten a rock, and a zero collider
// size would leave its box without thickness.
Engine::Vector3 PositiveVec3(const DataNode& node, const std::string& key) {
    Engine::Vector3 v = node.Vec3(key);
    if (v.x <= 0 || v.y <= 0 || v.z <= 0) node.Fail(key, "must be positive on every axis");
    return v;
}

RockModelData LoadRockModel(const DataNode& node) {
    RockModelData m;
    m.seed = static_cast<uint32_t>(node.Int("seed", 0, INT32_MAX));
    m.radius = node.Float("radius", 0.1f, 1000);
    // Each subdivision splits a triangle into four, so 3 already means 20 * 64 = 1280 faces per
    // rock.
    m.subdivisions = node.Int("subdivisions", 0, 3);
    // Staying below 1 keeps every corner on its own side of the centre: at 0.9 the strongest
    // inward push still leaves 1 - 0.9 = 0.1 of the radius.
    m.roughness = node.Float("roughness", 0, 0.9f);
    m.stretch = PositiveVec3(node, "stretch");
    return m;
}

// A value in [-1, 1] that depends only on the seed and the corner, so every run builds the same rocks
// without touching the game's random numbers.
float Noise(uint32_t seed, uint32_t corner) {
    // Unsigned products wrap modulo 2^32 by definition, so the mixing below gives the same bits on
    // every platform; signed integers would overflow with undefined results.
    uint32_t h = seed * 0x9E3779B9u ^ (corner + 0x7F4A7C15u) * 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Maps the full 32-bit range onto [-1, 1]: 0 gives -1, 2147483648 gives about 0 and 4294967295
    // gives 1.
    return static_cast<float>(h) / 2147483647.5f - 1.0f;
}

// Builds one rock by moving the corners of an icosphere along their own direction from the centre.
// The noise is keyed by corner index, so the shape depends on the order in which Icosphere numbers
// its corners, and the triangles stay untouched.
std::shared_ptr<Engine::Mesh> RockMesh(const RockModelData& m, int variant) {
    auto sphere = Engine::MeshBuilder::Icosphere(m.radius, m.subdivisions);
    std::vector<Engine::Vector3> corners = sphere->vertices();
    for (size_t i = 0; i < corners.size(); ++i) {
        // With radius 2 and roughness 0.5, a noise of -1 gives push 0.5 and a corner 1 from the
        // centre, a noise of 1 gives push 1.5 and distance 3, both before the stretch.
        float push = 1.0f + m.roughness * Noise(m.seed, static_cast<uint32_t>(i));
        corners[i] = Engine::Vector3::Scale(corners[i] * push, m.stretch);
    }
    sphere->setVertices(std::move(corners));
    sphere->setName("Rock_" + std::to_string(variant));
    return sphere;
}

// Made once and shared by every copy of the part, so all walls draw in one batch per rock variant.
struct CavePartAssets {
    // The three lists run in parallel: index i is the same rock in `variants`, `meshes` and
    // `distantMeshes`. CavePartTemplate indexes all of them by the size of `variants`.
    std::vector<CavePartVariantData> variants;
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    std::vector<std::shared_ptr<Engine::Mesh>> distantMeshes;  // null where no coarser one is made
    float distantFrom = 0;
    std::shared_ptr<Engine::Material> diffuse, wireframe;
    float coloringAnimationDuration = 0;
    Engine::Vector3 colliderSize;
    int wallsLayer = 0;
};

// The builder captures the shared pointer by value, so the assets live as long as the prefab can
// still make copies. Each run makes one part with a box collider on the root and one hidden child
// per variant.
Engine::Prefab CavePartTemplate(std::shared_ptr<const CavePartAssets> assets) {
    return Engine::Prefab("CavePart", [assets](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("CavePart", parent);
        go->setLayer(assets->wallsLayer);
        go->AddComponent<Engine::BoxCollider>()->setSize(assets->colliderSize);
        auto* part = go->AddComponent<CavePart>();
        go->AddComponent<DeactivatableObject>();
        part->_diffuseMaterial = assets->diffuse;
        part->_wireframeMaterial = assets->wireframe;
        part->_coloringAnimationDuration = assets->coloringAnimationDuration;
        for (size_t i = 0; i < assets->variants.size(); ++i) {
            auto* model = Engine::GameObject::Create("Rock_" + std::to_string(i), go->transform());
            model->setLayer(assets->wallsLayer);
            auto* renderer = model->AddComponent<Engine::MeshRenderer>(assets->meshes[i], assets->diffuse);
            if (assets->distantMeshes[i])
                renderer->setDistantMesh(assets->distantMeshes[i], assets->distantFrom);
            // Set-up shows the chosen variant only.
            model->SetActive(false);
            // Pairs the child with its rules, so the part can pick a variant by structure type and
            // show that child. The entries keep the order of `variants`.
            CavePartData data;
            data._caveStructureObject.Reset(model);
            data._rotationType = assets->variants[i].rotationType;
            data._applicableStructureTypes = assets->variants[i].applicableStructureTypes;
            part->_cavePartsData.push_back(std::move(data));
        }
        return go;
    });
}

// The settings are captured by copy, since the pool may run this builder after the caller's data
// is gone. `localPosition` is not used here; BuildCameraMovement applies it to the pool.
Engine::Prefab SpeedlinesTemplate(const SpeedlinesData& d) {
    return Engine::Prefab("Speedlines", [d](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Speedlines", parent);
        // Emits along its +z, turned to stream back past the camera.
        go->transform()->setLocalEulerAngles({0, 180, 0});
        auto* ps = go->AddComponent<Engine::ParticleSystem>();
        auto& main = ps->main();
        main.playOnAwake = false;
        main.loop = true;
        main.startLifetime = d.startLifetime;
        main.startSpeed = d.startSpeed;
        main.startSize = d.startSize;
        main.startColor = d.startColor;
        // Lines already in flight move along with their object instead of staying behind in the
        // world.
        main.simulationSpace = Engine::ParticleSystemSimulationSpace::Local;
        ps->emission().rateOverTime = d.rateOverTime;
        ps->shape().shapeType = Engine::ParticleSystemShapeType::Cone;
        ps->shape().radius = d.shapeRadius;
        ps->shape().angle = d.shapeAngle;
        return go;
    });
}

}  // namespace

CaveData LoadCave(const DataNode& file) {
    CaveData d;
    DataNode g = file.Object("cavesGenerator");
    d.order = g.Int("_order");
    d.forwardDeactivationDistance = g.Float("_forwardDeactivationDistance", 1, 1e5f);
    d.backwardDeactivationDistance = g.Float("_backwardDeactivationDistance", 0, 1e5f);
    // A column stacks parts one size apart; a tiny size would stack without end.
    d.cavePartSize = g.Float("_cavePartSize", 1, 1000);
    d.wallHeight = g.Float("_wallHeight", 0, 1e4f);
    d.wallWidthMultiplier = g.Float("_wallWidthMultiplier", 0.05f, 10);
    d.minDistFromPlayer = g.Float("_minDistFromPlayer", 0, 1e5f);
    if (d.minDistFromPlayer >= d.forwardDeactivationDistance)
        g.Fail("_minDistFromPlayer",
               "must be below _forwardDeactivationDistance, or no column is ever built");
    d.minWallPositionOffset = g.Vec3("_minWallPositionOffset");
    d.maxWallPositionOffset = g.Vec3("_maxWallPositionOffset");
    // Equal bounds are fine and fix the offset on that axis.
    for (int axis = 0; axis < 3; ++axis)
        if (d.minWallPositionOffset[axis] > d.maxWallPositionOffset[axis])
            g.Fail("_minWallPositionOffset", "must not exceed _maxWallPositionOffset on any axis");
    d.arcPartScale = g.Float("_arcPartScale", 0.01f, 100);

    DataNode part = file.Object("cavePart");
    d.coloringAnimationDuration = part.Float("_coloringAnimationDuration", 0, 60);
    d.diffuseColor = part.Object("_diffuseMaterial").Color("color");
    d.wireframeColor = part.Object("_wireframeMaterial").Color("color");
    d.colliderSize = PositiveVec3(part.Object("collider"), "size");
    DataNode distant = part.Object("distantModel");
    d.distantSubdivisions = distant.Int("subdivisions", 0, 3);
    d.distantFrom = distant.Float("fromDistance", 0, 1e5f);
    for (const DataNode& node : part.Array("_cavePartsData")) {
        CavePartVariantData v;
        v.rotationType = LoadRotationType(node, "_rotationType");
        v.applicableStructureTypes = LoadStructureTypes(node, "_applicableStructureTypes");
        v.model = LoadRockModel(node.Object("model"));
        d.variants.push_back(std::move(v));
    }
    // A request without a variant would leave a part with nothing to show.
    for (StructureType requested : kRequestedTypes) {
        // One variant may serve several requests. With an empty list any_of is false, so a file
        // without variants fails here. Arc, Floor and PortalArc are not in kRequestedTypes and may
        // go unserved.
        bool served = std::any_of(d.variants.begin(), d.variants.end(), [&](const CavePartVariantData& v) {
            const auto& types = v.applicableStructureTypes;
            return std::find(types.begin(), types.end(), requested) != types.end();
        });
        if (!served)
            part.Fail("_cavePartsData", std::string("needs a variant for \"") + NameOf(requested) + "\"");
    }
    return d;
}

CameraFollowData LoadCameraFollow(const DataNode& file) {
    CameraFollowData d;
    DataNode c = file.Object("cameraMovement");
    d.order = c.Int("_order");
    d.startOffset = c.Vec3("_startOffset");
    d.movementSpeedX = c.Float("_movementSpeedX", 0, 1000);
    d.movementSpeedY = c.Float("_movementSpeedY", 0, 1000);
    // Both angles stay strictly between 0 and 180 degrees, where a perspective view is defined.
    d.minFOV = c.Float("_minFOV", 1, 179);
    d.maxFOV = c.Float("_maxFOV", 1, 179);
    d.fovStep = c.Float("_fovStep", 0, 1000);
    d.deactivationParticleDelay = c.Float("_deactivationParticleDelay", 0, 60);
    d.fogColorInPortal = c.Color("_fogColorInPortal");

    DataNode s = file.Object("speedlines");
    d.speedlinesPoolInitialCount = s.Int("_initialCount", 0, 16);
    d.speedlines.localPosition = s.Vec3("localPosition");
    d.speedlines.rateOverTime = s.Float("rateOverTime", 0, 10000);
    d.speedlines.startSpeed = s.Float("startSpeed", 0, 10000);
    d.speedlines.startLifetime = s.Float("startLifetime", 0.01f, 60);
    d.speedlines.startSize = s.Float("startSize", 0.001f, 100);
    d.speedlines.shapeRadius = s.Float("shapeRadius", 0, 1000);
    d.speedlines.shapeAngle = s.Float("shapeAngle", 0, 90);
    d.speedlines.startColor = s.Color("startColor");
    // Returned effects must have had time to fade.
    if (d.deactivationParticleDelay < d.speedlines.startLifetime)
        c.Fail("_deactivationParticleDelay",
               "must be at least speedlines.startLifetime, or lines vanish mid-flight");

    DataNode p = file.Object("wireframeProjector");
    d.wireframeProjectorRadius = p.Float("radius", 1, 1e5f);
    d.wireframeProjectorColor = p.Color("color");
    return d;
}

// Gathers the shared assets first, then makes the pool whose prefab reads them, then the generator
// that points to the pool. The path and the player are only handed on to the generator, not used
// here.
CavesGenerator* BuildCaves(const CaveData& d, CurvedPath* curvedPath, PlayerMovement* playerMovement) {
    auto assets = std::make_shared<CavePartAssets>();
    assets->variants = d.variants;
    assets->distantFrom = d.distantFrom;
    for (size_t i = 0; i < d.variants.size(); ++i) {
        const RockModelData& model = d.variants[i].model;
        assets->meshes.push_back(RockMesh(model, static_cast<int>(i)));
        RockModelData coarse = model;
        // A distant model is made only where it is coarser: with a limit of 1, a rock of 2
        // subdivisions gets one of 1, while a rock of 1 gets none.
        coarse.subdivisions = std::min(model.subdivisions, d.distantSubdivisions);
        std::shared_ptr<Engine::Mesh> far;
        if (coarse.subdivisions < model.subdivisions) {
            far = RockMesh(coarse, static_cast<int>(i));
            far->setName(far->name() + "_far");
        }
        // The null is pushed as well, to keep this list in step with `meshes` and `variants`.
        assets->distantMeshes.push_back(std::move(far));
    }
    assets->diffuse = std::make_shared<Engine::Material>(Engine::MaterialKind::Diffuse, d.diffuseColor);
    assets->diffuse->setName("CaveDiffuse");
    assets->wireframe = std::make_shared<Engine::Material>(Engine::MaterialKind::Wireframe, d.wireframeColor);
    assets->wireframe->setName("CaveWireframe");
    assets->coloringAnimationDuration = d.coloringAnimationDuration;
    assets->colliderSize = d.colliderSize;
    assets->wallsLayer = Engine::LayerMask::NameToLayer("Walls");
    // A negative index means the name is unknown. The build carries on with layer 0, so setLayer
    // gets a non-negative index.
    if (assets->wallsLayer < 0) {
        Engine::Debug::LogError("Vantora: no physics layer named \"Walls\"; cave parts go on layer 0");
        assets->wallsLayer = 0;
    }

    // Every new path empties the pool, the first one included, so nothing is made ahead.
    auto* pool = AppCore::Pool::Create(CavePartTemplate(assets), 0, "CavePartsPool");

    // Activation is held back while the component is added and filled, so it does not start with
    // default distances and empty references. Nothing between this call and ReleaseActivation may
    // return early, or activation would stay held.
    Engine::World* world = Engine::World::Current();
    world->HoldActivation();
    auto* generator = Engine::GameObject::Create("CavesGenerator")->AddComponent<CavesGenerator>();
    generator->_order = d.order;
    generator->_curvedPath.Reset(curvedPath);
    generator->_cavePartsPool.Reset(pool);
    generator->_forwardDeactivationDistance = d.forwardDeactivationDistance;
    generator->_backwardDeactivationDistance = d.backwardDeactivationDistance;
    generator->_cavePartSize = d.cavePartSize;
    generator->_wallHeight = d.wallHeight;
    generator->_wallWidthMultiplier = d.wallWidthMultiplier;
    generator->_minDistFromPlayer = d.minDistFromPlayer;
    generator->_minWallPositionOffset = d.minWallPositionOffset;
    generator->_maxWallPositionOffset = d.maxWallPositionOffset;
    generator->_playerMovement.Reset(playerMovement);
    generator->_arcPartScale = d.arcPartScale;
    // Comes after the last field: a value set later could be missed by start-up code that reads
    // it.
    world->ReleaseActivation();
    return generator;
}

// `camera` must exist, as it is used at once. A missing Camera component is only logged and leaves
// `view` null, and a missing player leaves the tracked transform null; the component is added in
// both cases.
CameraMovement* BuildCameraMovement(const CameraFollowData& d, Engine::GameObject* camera,
                                    PlayerMovement* playerMovement) {
    auto* view = camera->GetComponent<Engine::Camera>();
    if (!view)
        Engine::Debug::LogError("Vantora: the camera follow is put on '" + camera->name() +
                                "', which has no camera");

    auto* speedlines = AppCore::Pool::Create(SpeedlinesTemplate(d.speedlines), d.speedlinesPoolInitialCount,
                                             "SpeedlinesPool");
    speedlines->transform()->SetParent(camera->transform(), false);
    speedlines->transform()->setLocalPosition(d.speedlines.localPosition);

    auto* projector = Engine::GameObject::Create("WireframeProjector", camera->transform());
    auto projectorMaterial =
        std::make_shared<Engine::Material>(Engine::MaterialKind::Wireframe, d.wireframeProjectorColor);
    projector->AddComponent<Engine::MeshRenderer>(
        Engine::MeshBuilder::Icosphere(d.wireframeProjectorRadius, 2), projectorMaterial);
    projector->SetActive(false);

    Engine::World* world = Engine::World::Current();
    world->HoldActivation();
    auto* movement = camera->AddComponent<CameraMovement>();
    movement->_order = d.order;
    movement->_startOffset = d.startOffset;
    movement->_trackedTransform.Reset(playerMovement ? playerMovement->transform() : nullptr);
    movement->_movementSpeedX = d.movementSpeedX;
    movement->_movementSpeedY = d.movementSpeedY;
    movement->_camera.Reset(view);
    movement->_playerMovement.Reset(playerMovement);
    movement->_minFOV = d.minFOV;
    movement->_maxFOV = d.maxFOV;
    movement->_fovStep = d.fovStep;
    movement->_speedlinesPool.Reset(speedlines);
    movement->_deactivationParticleDelay = d.deactivationParticleDelay;
    movement->_fogColorInPortal = d.fogColorInPortal;
    movement->_wireframeProjector.Reset(projector);
    world->ReleaseActivation();
    // Set after activation is released, so the view ends up at minFOV whatever ran on waking.
    if (view) view->setFieldOfView(d.minFOV);
    return movement;
}

}  // namespace Vantora::App
