#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "content/art/PortalArt.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/PortalEffectParticle.h"

namespace Vantora::Content {

namespace {

// portal.json "effectModel": the swirl disc's size on the effect, which the jumps then scale.
struct EffectModel {
    float scale = 0;

    template <typename V>
    void Fields(V& v) {
        v("scale", scale, 0.001, 100);
    }
};

}  // namespace

// The swirl ("PortalEffect") that grows in front of the camera to hide the jumps into and out of
// the bonus world: the portal's swirl (portal.json "art") drawn over the whole view. Needs the
// camera, and the cave parts' pool for the check of the bonus world's data.
Engine::GameObject* BuildPortalEffect(const Library& library, Engine::Transform* parent) {
    RehearsePortalWorld(library);
    const DataNode& file = library.File("portal.json");
    PortalArtDef art;
    library.Read(file.Field("art"), art);
    DataNode materials = file.Field("materials");
    std::shared_ptr<Engine::Material> material = library.Material(materials.Field("effect").Text());
    if (!material) materials.Fail("effect", "must name a material of materials.json");

    BuildHold hold;
    auto* go = Engine::GameObject::Create("PortalEffect", parent);
    auto* swirl = Engine::GameObject::Create("Swirl", go->transform());
    EffectModel model;
    library.Read(file.Field("effectModel"), model);
    swirl->transform()->setLocalScale(Engine::Vector3::one() * model.scale);
    swirl->AddComponent<Engine::MeshRenderer>(SwirlMesh(art), material);
    library.Read(file.Field("effect"), *go->AddComponent<PortalEffectParticle>(), go);
    return go;
}

}  // namespace Vantora::Content
