/*
 * Equips an already existing camera to follow the flight, driven by camera_follow.json. The
 * "speedlines" record is used twice: BuildSpeedlines makes an effect from it, while
 * BuildCameraFollow takes the pool's position and the longest particle lifetime from it. The
 * latter value is checked against the movement's settings, so the two records have to be changed
 * together.
 */
#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/CameraMovement.h"

namespace Vantora::Content {

namespace {

// camera_follow.json "speedlines": the effect and where its pool hangs from the camera.
struct SpeedlinesDef {
    Engine::Vector3 localPosition;
    ParticleEffect effect;

    template <typename V>
    void Fields(V& v) {
        v("localPosition", localPosition, -1e4, 1e4);
        v("effect", effect);
    }
};

struct ProjectorDef {
    float radius = 0;
    std::shared_ptr<Engine::Material> material;

    template <typename V>
    void Fields(V& v) {
        v("radius", radius, 1, 1e5);
        v("material", material);
    }
};

SpeedlinesDef ReadSpeedlines(const Library& library) {
    SpeedlinesDef def;
    library.Read(library.File("camera_follow.json").Field("speedlines"), def);
    return def;
}

}  // namespace

// One speed-lines effect, streaming back past the camera.
Engine::GameObject* BuildSpeedlines(const Library& library, Engine::Transform* parent) {
    return ReadSpeedlines(library).effect.Build(parent)->gameObject();
}

// Puts the follow on the camera that camera_follow.json names, with its speed-lines pool and the
// bonus world's wireframe projector as the camera's children.
Engine::GameObject* BuildCameraFollow(const Library& library, Engine::Transform*) {
    // No object is created for the result: the parent argument is ignored and the named camera
    // itself is returned. The reference is dereferenced right after reading, so that camera must
    // be there first.
    const DataNode& file = library.File("camera_follow.json");
    ReadContext context = library.Context(nullptr);
    Engine::Ref<Engine::Camera> view;
    ReadValue(file.Field("camera"), view, context);
    Engine::GameObject* camera = view->gameObject();

    SpeedlinesDef speedlines = ReadSpeedlines(library);
    AppCore::Pool* pool =
        MakePool(library, file.Field("speedlinesPool"), library.Template("Speedlines"), "SpeedlinesPool");
    pool->transform()->SetParent(camera->transform(), false);
    // Set after parenting, so the offset is measured from the camera.
    pool->transform()->setLocalPosition(speedlines.localPosition);

    ProjectorDef projectorDef;
    library.Read(file.Field("wireframeProjector"), projectorDef);
    auto* projector = Engine::GameObject::Create("WireframeProjector", camera->transform());
    projector->AddComponent<Engine::MeshRenderer>(Engine::MeshBuilder::Icosphere(projectorDef.radius, 2),
                                                  projectorDef.material);
    // Starts inactive, so the sphere around the camera stays unseen until it is switched on.
    projector->SetActive(false);

    // Taken before the component is added and kept until return, so the movement's fields are
    // filled and checked within the hold.
    BuildHold hold;
    auto* movement = camera->AddComponent<CameraMovement>();
    // Kept in a variable so that the check can report on the same node. With a longest lifetime of
    // 0.8, a delay of 0.5 fails and 0.8 passes.
    DataNode node = file.Field("cameraMovement");
    library.Read(node, *movement, camera);
    // Returned effects must have had time to fade.
    if (movement->_deactivationParticleDelay < speedlines.effect.main.startLifetime.max)
        node.Fail("_deactivationParticleDelay",
                  "must be at least the speed lines' longest startLifetime, or lines vanish mid-flight");
    // Needs the fields read above; it replaces the field of view the camera had.
    view->setFieldOfView(movement->_minFOV);
    return camera;
}

}  // namespace Vantora::Content
