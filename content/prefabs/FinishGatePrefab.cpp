// The finish arch of every level and its burst (finish_gate.json).
#include <memory>

#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "content/art/FinishGateArt.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/CurvedPath.h"
#include "game/course/FinishGate.h"

namespace Vantora::Content {

namespace {

// The shape of the arch and the colour of its stripes; the frame's colour isn't read here, since
// it is themed.
struct FinishGateLook {
    FinishGateArt art;
    Engine::Color stripeColor;

    template <typename V>
    void Fields(V& v) {
        v("art", art);
        v("stripeColor", stripeColor);
    }
};

}  // namespace

// "FinishGate": the arch (hidden until a level's path is laid) with its themed and striped parts,
// and the burst it plays as the flyer passes.
Engine::GameObject* BuildFinishGate(const Library& library, Engine::Transform* parent) {
    const DataNode& file = library.File("finish_gate.json");
    FinishGateLook look;
    library.Read(file.Field("look"), look);
    ParticleEffect burst;
    library.Read(file.Field("burst"), burst);

    // Covers everything from the first object to the last call on the gate, so the gate is
    // complete when the hold ends.
    BuildHold hold;
    auto* go = Engine::GameObject::Create("FinishGate", parent);
    auto* arch = Engine::GameObject::Create("Arch", go->transform());
    FinishGateMeshes meshes = BuildFinishGateMeshes(look.art);
    // Shared by the frame's renderer and, through SetThemedMaterial, the gate, so both work on one
    // material. White is only its starting colour.
    auto themed = std::make_shared<Engine::Material>(Engine::MaterialKind::Diffuse, Engine::Color::white());
    themed->setName("FinishGate");
    // Unlit, so the stripes show their colour regardless of the sun. The gate isn't given this
    // material.
    auto stripes = std::make_shared<Engine::Material>(Engine::MaterialKind::Unlit, look.stripeColor);
    stripes->setName("FinishGateStripes");
    Engine::GameObject::Create("Frame", arch->transform())
        ->AddComponent<Engine::MeshRenderer>(meshes.themed, themed);
    Engine::GameObject::Create("Stripes", arch->transform())
        ->AddComponent<Engine::MeshRenderer>(meshes.stripes, stripes);
    arch->SetActive(false);
    // Hangs from the gate and not from the arch, so hiding the arch leaves the burst active.
    burst.Build(go->transform());

    auto* gate = go->AddComponent<FinishGate>();
    // Read once the arch and burst exist under the gate, with the gate's object as context.
    library.Read(file.Field("gate"), *gate, go);
    gate->SetThemedMaterial(themed);
    return go;
}

}  // namespace Vantora::Content
