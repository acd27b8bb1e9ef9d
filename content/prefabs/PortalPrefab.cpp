#include <memory>

#include "content/Library.h"
#include "content/Records.h"
#include "content/art/PortalArt.h"
#include "content/prefabs/StructureKinds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/structures/Portal.h"

namespace Vantora::Content {

// portal.json "portal.model": the trigger flown through and how big the swirl is inside the ring.
struct PortalDef {
    ColliderPrototype trigger;
    float swirlRadius = 0;

    template <typename V>
    void Fields(V& v) {
        v("trigger", trigger);
        v("swirlRadius", swirlRadius, 0.1, 100);
    }
};

// Made once per pool of containers and shared by every portal.
struct PortalAssets {
    PortalArtDef art;
    PortalDef def;
    std::shared_ptr<Engine::Mesh> ringMesh, swirlMesh;
    std::shared_ptr<Engine::Material> ring, swirl;
};

std::shared_ptr<PortalAssets> ReadPortalAssets(const Library& library) {
    const DataNode& file = library.File("portal.json");
    auto a = std::make_shared<PortalAssets>();
    library.Read(file.Field("art"), a->art);
    library.Read(file.Field("portal").Field("model"), a->def);
    a->ring = NeedMaterial(library, file.Field("materials"), "ring");
    a->swirl = NeedMaterial(library, file.Field("materials"), "swirl");
    a->ringMesh = PortalRingMesh(a->art);
    a->swirlMesh = SwirlMesh(a->art);
    return a;
}

// A glowing ring facing the flight with a turning swirl inside; flying through its trigger opens it.
Engine::GameObject* BuildPortal(const Library& library, const std::shared_ptr<PortalAssets>& assets,
                                Engine::Transform* parent) {
    const PortalAssets& a = *assets;
    auto* go = Child("Portal", parent);
    a.def.trigger.AddTo(go, true);
    AddModel(Child("Ring", go->transform()), a.ringMesh, a.ring);
    auto* swirl = Child("Swirl", go->transform());
    swirl->transform()->setLocalScale(Engine::Vector3::one() * a.def.swirlRadius);
    AddModel(swirl, a.swirlMesh, a.swirl);
    library.Read(library.File("portal.json").Field("portal").Field("component"), *go->AddComponent<Portal>(),
                 go);
    // Shown by the container when a portal is placed.
    go->SetActive(false);
    return go;
}

}  // namespace Vantora::Content
