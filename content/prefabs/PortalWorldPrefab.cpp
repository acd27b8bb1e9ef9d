#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "framework/pools/Pool.h"
#include "game/course/CavesGenerator.h"
#include "game/course/CurvedPath.h"
#include "game/course/PortalSceneController.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/TriggerDetect.h"

namespace Vantora::Content {

namespace {

struct FinishDef {
    ColliderPrototype trigger;

    template <typename V>
    void Fields(V& v) {
        v("trigger", trigger);
    }
};

Engine::GameObject* BuildWorld(const Library& library, Engine::Transform* parent,
                               Engine::GameObject** splinePool) {
    const DataNode& file = library.File("portal.json");
    AppCore::Pool* pool =
        MakePool(library, file.Field("splinePool"), Engine::Spline::Template(), "PortalSplinePool");
    if (splinePool) *splinePool = pool->gameObject();

    BuildHold hold;
    auto* go = Engine::GameObject::Create("PortalWorld", parent);
    Placement placement;
    library.Read(file.Field("placement"), placement);
    placement.ApplyLocal(go->transform());

    auto* caves = Engine::GameObject::Create("Caves", go->transform());
    library.Read(file.Field("cavesGenerator"), *caves->AddComponent<CavesGenerator>(), caves);

    ParticleEffect effect;
    library.Read(file.Field("finishEffect"), effect);
    effect.Build(go->transform());

    auto* finish = Engine::GameObject::Create("Finish", go->transform());
    FinishDef finishDef;
    library.Read(file.Field("finish"), finishDef);
    finishDef.trigger.AddTo(finish, true);
    finish->AddComponent<TriggerDetect>();

    library.Read(file.Field("controller"), *go->AddComponent<PortalSceneController>(), go);
    return go;
}

}  // namespace

// The bonus world (portal.json): its controller ("PortalWorld") where the world lies, the wall
// generator that lines its path with wireframe parts of the course's "CavePartsPool", the finish
// trigger and its effect, and a spline pool of its own ("PortalSplinePool"). The rings come from
// the course's structure generator. Everything here goes when the scene unloads.
Engine::GameObject* BuildPortalWorld(const Library& library, Engine::Transform* parent) {
    return BuildWorld(library, parent, nullptr);
}

// The bonus world is built only when a portal opens, long after the start. Built once and taken
// down at once while Main is built, its scene data is checked where an error still stops the start.
void RehearsePortalWorld(const Library& library) {
    BuildHold hold;
    Engine::GameObject* splinePool = nullptr;
    Engine::GameObject* world = BuildWorld(library, nullptr, &splinePool);
    Engine::Object::DestroyImmediate(world);
    if (splinePool) Engine::Object::DestroyImmediate(splinePool);
}

}  // namespace Vantora::Content
