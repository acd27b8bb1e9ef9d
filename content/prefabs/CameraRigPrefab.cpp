/*
 * Sets up what a scene needs to be seen: the camera, fog, ambient light, sun and the camera's
 * shots. The look comes from scene.json and the flights from camera.json. Order matters in
 * BuildCameraRig: the shot objects are created before the CameraAnimation fields that refer to
 * them are read, and the camera is placed last, from one of those references.
 */
#include <string>
#include <vector>

#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/presentation/CameraAnimation.h"

namespace Vantora::Content {

namespace {

// scene.json: the view, the fog and the sun.
struct CameraLook {
    // The ranges alone keep the near plane from passing the far one: near ends at 10, where far
    // begins.
    float fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0;

    template <typename V>
    void Fields(V& v) {
        v("fieldOfView", fieldOfView, 10, 120);
        v("nearClipPlane", nearClipPlane, 0.01, 10);
        v("farClipPlane", farClipPlane, 10, 1e5);
    }
};

struct FogLook {
    float startDistance = 0, endDistance = 0;

    template <typename V>
    void Fields(V& v) {
        v("startDistance", startDistance, 0, 1e5);
        v("endDistance", endDistance, 0, 1e5);
        // The comparison is strict, so the fog has a span to thicken over: a start and end of 200
        // are refused, 200 and 201 accepted.
        v.Check(endDistance > startDistance, "endDistance", "must lie beyond startDistance");
    }
};

struct LightLook {
    Engine::Vector3 eulerAngles;
    Engine::Color color{};
    float intensity = 0;
    // Read along with the sun, but applied to the render settings rather than to the light
    // component.
    Engine::Color ambient;

    template <typename V>
    void Fields(V& v) {
        v("eulerAngles", eulerAngles, -3600, 3600);
        v("color", color);
        v("intensity", intensity, 0, 8);
        v("ambient", ambient);
    }
};

struct SceneLook {
    CameraLook camera;
    FogLook fog;
    LightLook light;

    template <typename V>
    void Fields(V& v) {
        v("camera", camera);
        v("fog", fog);
        v("light", light);
    }
};

// A camera shot's reference: a root object the flights aim at.
struct Shot {
    // Becomes the name of the object created for this shot.
    std::string name;
    Engine::Vector3 position, eulerAngles;

    template <typename V>
    void Fields(V& v) {
        v("name", name);
        v("position", position, -1e5, 1e5);
        v("eulerAngles", eulerAngles, -3600, 3600);
    }
};

}  // namespace

// "Main Camera" with its view and the camera flights (camera.json), the shot references they aim at,
// and the "Directional Light" (scene.json). The camera starts on the main-menu shot.
Engine::GameObject* BuildCameraRig(const Library& library, Engine::Transform* parent) {
    SceneLook look;
    library.Read(library.File("scene.json"), look);

    BuildHold hold;
    Engine::GameObject* go = Engine::GameObject::Create("Main Camera", parent);
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->setFieldOfView(look.camera.fieldOfView);
    camera->setNearClipPlane(look.camera.nearClipPlane);
    camera->setFarClipPlane(look.camera.farClipPlane);
    // These setters are static: fog and ambient light belong to the render settings as a whole,
    // not to this camera.
    Engine::RenderSettings::setFog(true);
    Engine::RenderSettings::setFogStartDistance(look.fog.startDistance);
    Engine::RenderSettings::setFogEndDistance(look.fog.endDistance);
    Engine::RenderSettings::setAmbientLight(look.light.ambient);

    // A sibling of the camera rather than its child, so camera flights don't swing the sunlight
    // around.
    Engine::GameObject* sun = Engine::GameObject::Create("Directional Light", parent);
    sun->transform()->setEulerAngles(look.light.eulerAngles);
    auto* light = sun->AddComponent<Engine::Light>();
    light->setColor(look.light.color);
    light->setIntensity(look.light.intensity);

    const DataNode& file = library.File("camera.json");
    // The shots become objects without a parent, so their positions and angles are world values
    // even when the rig itself is built under a parent.
    std::vector<Shot> shots;
    ReadContext context = library.Context(go);
    ReadValue(file.Field("shots"), shots, context);
    for (const Shot& shot : shots)
        Engine::GameObject::Create(shot.name)->transform()->SetPositionAndRotation(
            shot.position, Engine::Quaternion::Euler(shot.eulerAngles));

    auto* animation = go->AddComponent<CameraAnimation>();
    library.Read(file.Field("cameraAnimation"), *animation, go);
    // The start placement recorded before the first frame is the main-menu shot.
    Engine::Transform* menu = animation->_mainMenuTransformReference.get();
    // Copies the shot's world placement once; the camera isn't attached to it. This must follow
    // the read above, which fills the reference, and that reference has to resolve to an object.
    go->transform()->SetPositionAndRotation(menu->position(), menu->rotation());
    return go;
}

}  // namespace Vantora::Content
