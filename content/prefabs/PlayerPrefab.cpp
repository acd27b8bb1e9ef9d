#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "content/art/CharacterArt.h"
#include "content/prefabs/PlayerRig.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"
#include "game/course/CurvedPath.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerMovement.h"
#include "game/player/StartAnimationStandIn.h"

namespace Vantora::Content {

namespace {

// The player's own object is put on this index by its collider's reset.
constexpr int kPlayerBodyLayer = 1;

// player.json "player": where the flight starts, how the character collides, and its look.
struct PlayerDef {
    Engine::Vector3 startPosition;
    ColliderDef bodyCollider;
    ColliderDef pickupTrigger;
    std::string characterArt;

    template <typename V>
    void Fields(V& v) {
        v("_startPosition", startPosition, -1e5, 1e5);
        v("bodyCollider", bodyCollider);
        v("pickupTrigger", pickupTrigger);
        v("characterArt", characterArt);
        v.Check(!characterArt.empty() && characterArt.find('/') == std::string::npos, "characterArt",
                "must name a file beside this one");
    }
};

ModelRigDef ReadModelRig(const Library& library) {
    const DataNode node = library.File("player.json").Field("model");
    ModelRigDef def;
    library.Read(node, def);
    std::vector<DataNode> bones = node.Field("bones").Elements();
    std::vector<std::string> earlier;
    for (size_t i = 0; i < def.bones.size(); ++i) {
        const BoneDef& bone = def.bones[i];
        auto named = [&](const std::string& name) {
            return std::find(earlier.begin(), earlier.end(), name) != earlier.end();
        };
        if (named(bone.name)) bones[i].Fail("name", "repeats an earlier bone");
        if (!bone.parent.empty() && !named(bone.parent))
            bones[i].Fail("parent", "must name an earlier bone or be \"\"");
        earlier.push_back(bone.name);
    }
    return def;
}

Engine::GameObject* BuildModel(const ModelRigDef& rig, Engine::Transform* parent) {
    auto* model = Engine::GameObject::Create("Model", parent);
    std::map<std::string, Engine::Transform*> bones;
    for (const BoneDef& b : rig.bones) {
        Engine::Transform* boneParent = b.parent.empty() ? model->transform() : bones.at(b.parent);
        auto* bone = Engine::GameObject::Create(b.name, boneParent);
        bone->transform()->setLocalPosition(b.position);
        bone->transform()->setLocalEulerAngles(b.eulerAngles);
        bones[b.name] = bone->transform();
    }
    return model;
}

template <typename T>
std::vector<std::string> NamesOf(const std::vector<T>& items) {
    std::vector<std::string> names;
    for (const T& item : items) names.push_back(item.name);
    return names;
}

}  // namespace

// "Player": a kinematic body with its collider and pickup trigger, the container holding the model
// (bones dressed by the character's art) and the ragdoll, the shield-hit effects' pool, and the
// flight, collision and start components. Needs the physics layers and the level path first.
Engine::GameObject* BuildPlayer(const Library& library, Engine::Transform* parent) {
    const DataNode& file = library.File("player.json");
    PlayerDef def;
    library.Read(file.Field("player"), def);
    ModelRigDef rig = ReadModelRig(library);
    CharacterArt art =
        ReadCharacterArt(library, def.characterArt, NamesOf(rig.bones), NamesOf(ReadRagdoll(library).parts));

    // Shield hits are rare: a couple of bursts are made ahead, more on demand.
    ParticleEffect hit = art.effects.shieldHit;
    MakePool(library, file.Field("shieldHitEffectsPool"),
             Engine::Prefab("ShieldHitEffect",
                            [hit](Engine::Transform* at) { return hit.Build(at)->gameObject(); }),
             "ShieldHitEffectsPool");

    // Scene data goes in before any component wakes.
    BuildHold hold;
    auto* player = Engine::GameObject::Create("Player", parent);
    player->setTag("Player");
    player->setLayer(kPlayerBodyLayer);
    player->transform()->setPosition(def.startPosition);
    // Moved by MovePosition only; it still meets every solid collider it sweeps through.
    auto* body = player->AddComponent<Engine::Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    def.bodyCollider.AddTo(player, false);

    // Pickups look for a collider on the layer "Player"; the body itself stays on its own layer.
    auto* pickup = Engine::GameObject::Create("PickupTrigger", player->transform());
    pickup->setTag("Player");
    pickup->setLayer(LayerNamed("Player"));
    def.pickupTrigger.AddTo(pickup, true);

    auto* container = Engine::GameObject::Create("PlayerContainer", player->transform());
    Engine::GameObject* model = BuildModel(rig, container->transform());
    Engine::GameObject* ragdoll = library.Instantiate("Ragdoll", container->transform());
    CharacterEffects effects = BuildCharacterArt(library, art, player, model, ragdoll);

    auto* movement = player->AddComponent<PlayerMovement>();
    library.Read(file.Field("playerMovement"), *movement, player);
    for (Engine::ParticleSystem* ps : effects.speedUp) movement->_speedupParticles.emplace_back(ps);
    movement->_magnetParticle.Reset(effects.magnet);
    movement->_shieldComponentsGO.Reset(effects.shield);

    auto* collider = player->AddComponent<PlayerCollider>();
    library.Read(file.Field("playerCollider"), *collider, player);
    collider->_deathPS.Reset(effects.death);
    collider->FirePS.Reset(effects.fire);

    library.Read(file.Field("startAnimationStandIn"), *player->AddComponent<StartAnimationStandIn>(), player);
    return player;
}

}  // namespace Vantora::Content
