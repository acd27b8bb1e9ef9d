/*
 * Builds two kinds of hazard, the laser net and the pipe cluster, from hazards.json.
 * ReadHazardAssets gathers the art numbers, materials, meshes and settings into one shared set,
 * and the builders take that set by reference, while component values are read from the file again
 * on each build. BuildPipes runs BuildFlamethrower and then BuildHovercar under its own object,
 * and reads its own component last, when both exist. The net, the flamethrower and the hovercar
 * are handed back inactive; the cluster object is not switched off.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/Library.h"
#include "content/Records.h"
#include "content/art/HazardArt.h"
#include "content/prefabs/StructureKinds.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/structures/Flamethrower.h"
#include "game/structures/FlamethrowerParticleSystem.h"
#include "game/structures/Hovercar.h"
#include "game/structures/LaserBeam.h"
#include "game/structures/LaserNet.h"
#include "game/structures/Pipes.h"

namespace Vantora::Content {

namespace {

// hazards.json "laserNet": where the beams stand in the net and how they look besides the beam itself.
struct LaserNetDef {
    // One entry makes one beam object, placed relative to the net, so the order here sets the
    // numbers in the names Beam_0, Beam_1 and so on.
    std::vector<Placement> beams;
    // How far each emitter stands behind its end of the beam, in the beam's own space. With an
    // inset of 2 and a beam length of 30 the emitters sit at z -2 and z 32.
    float emitterInset = 0;
    float glowWidth = 0;
    Engine::Color glowColor;
    ParticleEffect endEffect;

    template <typename V>
    void Fields(V& v) {
        v("beams", beams);
        // Has to follow the read of the list, or it would judge the empty default. Eight beams
        // pass, nine fail.
        v.Check(!beams.empty() && beams.size() <= 8, "beams", "must list 1 to 8 beams");
        v("emitterInset", emitterInset, 0, 50);
        v("glowWidth", glowWidth, 0, 100);
        v("glowColor", glowColor);
        v("endEffect", endEffect);
    }
};

// How the flames meet the world: which layers they hit and what a hit costs them.
struct FlameCollisionDef {
    // Layer names, not numbers. Only an empty list is refused here; an unknown name is caught in
    // BuildFlamethrower, where the names become a bit mask.
    std::vector<std::string> collidesWith;
    float radiusScale = 0;
    float lifetimeLoss = 0;

    template <typename V>
    void Fields(V& v) {
        v("collidesWith", collidesWith);
        v.Check(!collidesWith.empty(), "collidesWith", "must name at least one layer");
        v("radiusScale", radiusScale, 0, 10);
        v("lifetimeLoss", lifetimeLoss, 0, 1);
    }
};

// hazards.json "pipes".
struct PipesDef {
    std::vector<ColliderPrototype> pipeColliders;
    // Relative to the flamethrower. All the jets hang under this one point, so moving it moves
    // them together.
    Placement nozzle;
    std::vector<ParticleEffect> jets;
    FlameCollisionDef flameCollision;
    ColliderPrototype carCollider;
    Engine::Color carGlow;
    Placement trailAt;
    ParticleEffect trail;
    ParticleEffect portal;

    template <typename V>
    void Fields(V& v) {
        v("pipeColliders", pipeColliders);
        v("nozzle", nozzle);
        v("jets", jets);
        v.Check(!jets.empty() && jets.size() <= 4, "jets", "must list 1 to 4 jets");
        v("flameCollision", flameCollision);
        v("carCollider", carCollider);
        v("carGlow", carGlow);
        v("trailAt", trailAt);
        v("trail", trail);
        v("portal", portal);
    }
};

}  // namespace

// Read once per pool and shared by every copy, so each kind draws in one batch.
struct HazardAssets {
    HazardArtDef art;
    // The renderers of all copies point at these same objects, so a change to one of them shows on
    // each copy at once. A look that differs per object belongs in a property block, as for the
    // car's glow.
    std::shared_ptr<Engine::Material> body, glow, beam;
    std::shared_ptr<Engine::Mesh> emitter, pipes, car, carGlow;
    LaserNetDef net;
    PipesDef pipesDef;
    // Given to the flamethrower, its model and the hovercar. The net and the nozzle are made
    // without it.
    int obstacleLayer = 0;
};

std::shared_ptr<HazardAssets> ReadHazardAssets(const Library& library) {
    const DataNode& file = library.File("hazards.json");
    auto a = std::make_shared<HazardAssets>();
    library.Read(file.Field("art"), a->art);
    DataNode materials = file.Field("materials");
    a->body = NeedMaterial(library, materials, "body");
    a->glow = NeedMaterial(library, materials, "glow");
    a->beam = NeedMaterial(library, materials, "beam");
    // The meshes are generated from the art numbers, so the art must be read before this point;
    // earlier, they would be shaped from default values.
    a->emitter = LaserEmitterMesh(a->art);
    a->pipes = PipesMesh(a->art);
    a->car = HovercarMesh(a->art);
    a->carGlow = HovercarGlowMesh(a->art);
    library.Read(file.Field("laserNet"), a->net);
    library.Read(file.Field("pipes"), a->pipesDef);
    a->obstacleLayer = LayerNamed("Obstacle");
    return a;
}

// The net: per beam an emitter on one wall with its beam across to the other, a steady glow under
// the jittering core, and the sparks where it hits.
Engine::GameObject* BuildLaserNet(const Library& library, const std::shared_ptr<HazardAssets>& assets,
                                  Engine::Transform* parent) {
    // Nothing here changes the shared set: the net takes its layout and look from it, and only the
    // LaserBeam values come from the file.
    const HazardAssets& a = *assets;
    const DataNode& file = library.File("hazards.json");
    auto* go = Child("LaserNet", parent);
    go->AddComponent<LaserNet>();
    for (size_t i = 0; i < a.net.beams.size(); ++i) {
        auto* beamObject = Child("Beam_" + std::to_string(i), go->transform());
        a.net.beams[i].ApplyLocal(beamObject->transform());
        beamObject->AddComponent<Engine::LineRenderer>()->setSharedMaterial(a.beam);
        a.net.endEffect.Build(beamObject->transform());
        auto* beam = beamObject->AddComponent<LaserBeam>();
        // Must come before the far emitter and the glow, because both are placed by the _maxLength
        // this read fills in.
        library.Read(file.Field("laserBeam"), *beam, beamObject);

        auto* emitter = Child("Emitter", beamObject->transform());
        emitter->transform()->setLocalPosition({0, 0, -a.net.emitterInset});
        emitter->AddComponent<Engine::MeshRenderer>(a.emitter, a.body);
        // The far end's emitter faces back at this one.
        auto* far = Child("FarEmitter", beamObject->transform());
        // The far emitter sits past the full length of the beam by the same inset as the near one,
        // and the half turn about y lets one mesh serve both ends.
        far->transform()->setLocalPosition({0, 0, beam->_maxLength + a.net.emitterInset});
        far->transform()->setLocalEulerAngles({0, 180, 0});
        far->AddComponent<Engine::MeshRenderer>(a.emitter, a.body);

        // Drawn in the beam's own space: it moves with the net, and never changes.
        auto* glow = Child("Glow", beamObject->transform())->AddComponent<Engine::LineRenderer>();
        glow->setSharedMaterial(a.glow);
        glow->setUseWorldSpace(false);
        glow->setPositionCount(2);
        // Only point 1 is set. Point 0 keeps what setPositionCount leaves there, which has to be
        // the local origin for the glow to start where the beam does.
        glow->SetPosition(1, {0, 0, beam->_maxLength});
        glow->setStartWidth(a.net.glowWidth);
        glow->setEndWidth(a.net.glowWidth);
        glow->setStartColor(a.net.glowColor);
        glow->setEndColor(a.net.glowColor);
    }
    // Handed back inactive, so whoever takes the net must activate it before it shows.
    go->SetActive(false);
    return go;
}

namespace {

Engine::GameObject* BuildFlamethrower(const Library& library, const HazardAssets& a,
                                      Engine::Transform* parent) {
    const DataNode& file = library.File("hazards.json");
    const PipesDef& def = a.pipesDef;
    auto* go = Child("Flamethrower", parent, a.obstacleLayer);
    auto* flamethrower = go->AddComponent<Flamethrower>();
    auto* model = Child("Model", go->transform(), a.obstacleLayer);
    // The flamethrower keeps its own list of renderers, whereas the hovercar's body goes on the
    // list of the Pipes component.
    flamethrower->_meshRenderers.emplace_back(model->AddComponent<Engine::MeshRenderer>(a.pipes, a.body));
    for (const ColliderPrototype& collider : def.pipeColliders) collider.AddTo(model, false);

    auto* nozzle = Child("Nozzle", go->transform());
    def.nozzle.ApplyLocal(nozzle->transform());
    // One bit per layer: indices 3 and 8 give 8 | 256 = 264. A layer named twice sets the same bit
    // again and changes nothing.
    int mask = 0;
    for (const std::string& layer : def.flameCollision.collidesWith) {
        int index = Engine::LayerMask::NameToLayer(layer);
        // A negative index means the name is unknown. It must not reach the shift below, since
        // shifting by a negative count is undefined.
        if (index < 0)
            file.Field("pipes")
                .Field("flameCollision")
                .Fail("collidesWith", "names a layer physics.json lacks: " + layer);
        mask |= 1 << index;
    }
    for (size_t i = 0; i < def.jets.size(); ++i) {
        Engine::ParticleSystem* jet = def.jets[i].Build(nozzle->transform());
        // Held by reference, so the settings below change the jet itself and not a copy.
        Engine::ParticleSystem::CollisionModule& collision = jet->collision();
        collision.enabled = true;
        collision.collidesWith = mask;
        collision.radiusScale = def.flameCollision.radiusScale;
        collision.lifetimeLoss = def.flameCollision.lifetimeLoss;
        collision.bounce = 0;
        // Each jet gets its own component, but all of them read the same "flame" values and share
        // one collision setup.
        library.Read(file.Field("flame"), *jet->gameObject()->AddComponent<FlamethrowerParticleSystem>(),
                     jet->gameObject());
    }
    // Read last, once the model, the nozzle and the jets stand under the object.
    library.Read(file.Field("flamethrower"), *flamethrower, go);
    go->SetActive(false);
    return go;
}

// Takes the cluster's Pipes component because the car's body renderer is registered there. That
// component must therefore exist before this is called, and the portal is made directly under the
// given parent.
Engine::GameObject* BuildHovercar(const Library& library, const HazardAssets& a, Pipes& pipes,
                                  Engine::Transform* parent) {
    const PipesDef& def = a.pipesDef;
    // The portal stays where the car came out, so it is the car's sibling.
    def.portal.Build(parent);
    auto* go = Child("Hovercar", parent, a.obstacleLayer);
    auto* body = go->AddComponent<Engine::Rigidbody>();
    // Kinematic and without gravity, so code moves the car and forces do not.
    body->setIsKinematic(true);
    body->setUseGravity(false);
    def.carCollider.AddTo(go, false);
    pipes._meshRenderers.emplace_back(go->AddComponent<Engine::MeshRenderer>(a.car, a.body));
    auto* glow = Child("Glow", go->transform())->AddComponent<Engine::MeshRenderer>(a.carGlow, a.glow);
    // The tint goes on this one renderer through a property block. Setting it on the material
    // would also recolour the laser net's glow, which uses the same one.
    Engine::MaterialPropertyBlock block;
    block.SetColor("_Color", def.carGlow);
    glow->SetPropertyBlock(block);
    auto* trailAt = Child("TrailAt", go->transform());
    def.trailAt.ApplyLocal(trailAt->transform());
    def.trail.Build(trailAt->transform());
    // Read is given the parent's object and not the car's, since the portal stands beside the car
    // and not beneath it.
    library.Read(library.File("hazards.json").Field("hovercar"), *go->AddComponent<Hovercar>(),
                 parent->gameObject());
    go->SetActive(false);
    return go;
}

}  // namespace

// The pipe cluster: one flamethrower and one hovercar, of which each placement shows one.
Engine::GameObject* BuildPipes(const Library& library, const std::shared_ptr<HazardAssets>& assets,
                               Engine::Transform* parent) {
    const HazardAssets& a = *assets;
    auto* go = Child("Pipes", parent);
    // Added before the children are built, because BuildHovercar appends to its renderer list.
    auto* pipes = go->AddComponent<Pipes>();
    BuildFlamethrower(library, a, go->transform());
    BuildHovercar(library, a, *pipes, go->transform());
    library.Read(library.File("hazards.json").Field("pipesComponent"), *pipes, go);
    return go;
}

}  // namespace Vantora::Content
