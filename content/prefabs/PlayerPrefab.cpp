/*
 * Assembles the player from player.json and the character's art file. BuildPlayer reads the
 * definitions first: ReadModelRig checks the order of the bones and RigOf pairs each bone with a
 * ragdoll part, both before the player object is made. It then makes the shield-hit pool, takes a
 * BuildHold, and builds the body, the bones and the ragdoll. BuildCharacterArt dresses these and
 * returns the effects, which are handed on to the movement, collision and animation components.
 * The animator is built after the bones because its channels refer to them.
 */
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
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"
#include "game/course/CurvedPath.h"
#include "game/player/CharacterSkin.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Wing.h"

namespace Vantora::Content {

namespace {

// player.json "player": where the flight starts, how the character collides, and its look.
struct PlayerDef {
    // Applied with setPosition, so it is a place in the world and not relative to the parent.
    Engine::Vector3 startPosition;
    ColliderPrototype bodyCollider;
    ColliderPrototype pickupTrigger;
    std::string characterArt;

    template <typename V>
    void Fields(V& v) {
        v("_startPosition", startPosition, -1e5, 1e5);
        v("bodyCollider", bodyCollider);
        v("pickupTrigger", pickupTrigger);
        v("characterArt", characterArt);
        // The name may not hold a slash, so "skins/red.json" is refused and "red.json" passes.
        v.Check(!characterArt.empty() && characterArt.find('/') == std::string::npos, "characterArt",
                "must name a file beside this one");
    }
};

// Walks the bones in file order, keeping the names seen so far, and accepts a parent only if it is
// among them. That is what lets BuildModel create every parent before its children in a single
// pass. With "hips" first, a "spine" under "hips" passes; with the two swapped, "spine" fails.
ModelRigDef ReadModelRig(const Library& library) {
    const DataNode node = library.File("player.json").Field("model");
    ModelRigDef def;
    library.Read(node, def);
    // Runs parallel to def.bones by index, so a failure is reported at the very entry that caused
    // it.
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
        // Added only after the parent check, so a bone that names itself as its parent fails too.
        earlier.push_back(bone.name);
    }
    return def;
}

// Searches depth first, starting with the root itself, and returns the first match, or null when
// no object below has the name.
Engine::Transform* FindBone(Engine::Transform* root, const std::string& name) {
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (Engine::Transform* found = FindBone(root->GetChild(i), name)) return found;
    return nullptr;
}

// Creates the bones in list order and relies on ReadModelRig's checks: names are unique, so no map
// entry is overwritten, and parents come earlier.
Engine::GameObject* BuildModel(const ModelRigDef& rig, Engine::Transform* parent) {
    auto* model = Engine::GameObject::Create("Model", parent);
    std::map<std::string, Engine::Transform*> bones;
    for (const BoneDef& b : rig.bones) {
        // at() throws for a missing name, but a checked rig has put the parent in the map by now.
        Engine::Transform* boneParent = b.parent.empty() ? model->transform() : bones.at(b.parent);
        auto* bone = Engine::GameObject::Create(b.name, boneParent);
        // Position and angles are relative to the parent bone, so moving one bone carries
        // everything below it.
        bone->transform()->setLocalPosition(b.position);
        bone->transform()->setLocalEulerAngles(b.eulerAngles);
        bones[b.name] = bone->transform();
    }
    return model;
}

// Every bone of the model names the ragdoll part that carries it.
CharacterRig RigOf(const Library& library, const ModelRigDef& model, const RagdollDef& ragdoll) {
    CharacterRig rig;
    for (const BoneDef& bone : model.bones) {
        // A linear search through the name pairs; if a bone is listed twice, the first entry wins.
        auto it = std::find_if(ragdoll.boneParts.begin(), ragdoll.boneParts.end(),
                               [&](const auto& entry) { return entry.first == bone.name; });
        if (it == ragdoll.boneParts.end())
            library.File("player.json")
                .Field("ragdoll")
                .Fail("boneParts", "has no part for the bone \"" + bone.name + "\"");
        // The two lists grow together, so index i in one belongs to index i in the other. Adding
        // to only one would shift every later pair.
        rig.bones.push_back(bone.name);
        rig.ragdollParts.push_back(it->second);
    }
    return rig;
}

// The model's procedural states, on the bones they name.
void BuildAnimator(const Library& library, Engine::GameObject* model, const std::vector<std::string>& bones) {
    const DataNode node = library.File("player.json").Field("animator");
    AnimatorDef def;
    library.Read(node, def);
    std::vector<Engine::AnimatorState> states;
    // Parallel to def.states by index, and used only to point failures at the right entry. The
    // channel and transition nodes below work the same way.
    std::vector<DataNode> stateNodes = node.Field("states").Elements();
    auto isState = [&](const std::string& name) {
        return std::any_of(def.states.begin(), def.states.end(),
                           [&](const auto& s) { return s.name == name; });
    };
    for (size_t i = 0; i < def.states.size(); ++i) {
        Engine::AnimatorState state{def.states[i].name, def.states[i].blendDuration, {}};
        std::vector<DataNode> channelNodes = stateNodes[i].Field("channels").Elements();
        for (size_t c = 0; c < def.states[i].channels.size(); ++c) {
            const AnimatorChannelDef& ch = def.states[i].channels[c];
            // Checked before the lookup, because FindBone answers an unknown name with null and
            // the channel would then have no bone to turn.
            if (std::find(bones.begin(), bones.end(), ch.bone) == bones.end())
                channelNodes[c].Fail("bone", "must name a bone of the model");
            Engine::AnimatorChannel channel;
            channel.bone.Reset(FindBone(model->transform(), ch.bone));
            channel.eulerAngles = ch.eulerAngles;
            channel.eulerAmplitude = ch.eulerAmplitude;
            // Records whether the file gave a position, since the zero filled in below looks the
            // same as a given position of zero.
            channel.movesPosition = ch.position.has_value();
            channel.position = ch.position.value_or(Engine::Vector3::zero());
            channel.positionAmplitude = ch.positionAmplitude;
            channel.period = ch.period;
            channel.phase = ch.phase;
            state.channels.push_back(channel);
        }
        states.push_back(std::move(state));
    }
    std::vector<Engine::AnimatorTransition> transitions;
    std::vector<DataNode> transitionNodes = node.Field("transitions").Elements();
    for (size_t i = 0; i < def.transitions.size(); ++i) {
        const AnimatorTransitionDef& t = def.transitions[i];
        // An empty "from" is let through as a case of its own. An empty "to" fails below, because
        // no state may have an empty name.
        if (!t.from.empty() && !isState(t.from))
            transitionNodes[i].Fail("from", "must name a state or be \"\"");
        if (!isState(t.to)) transitionNodes[i].Fail("to", "must name a state");
        transitions.push_back({t.from, t.trigger, t.to});
    }
    auto* animator = model->AddComponent<Engine::Animator>();
    // The lists are moved in, so states and transitions must not be used after these two calls.
    animator->setStates(std::move(states));
    animator->setTransitions(std::move(transitions));
    // Off until the body animation has saved the flying pose the model is built in.
    animator->setEnabled(false);
}

// Works for any item type with a name member, here bones and ragdoll parts, and keeps their order.
template <typename T>
std::vector<std::string> NamesOf(const std::vector<T>& items) {
    std::vector<std::string> names;
    for (const T& item : items) names.push_back(item.name);
    return names;
}

}  // namespace

// "Player": a kinematic body with its collider and pickup trigger, the container holding the model
// (its rig skinned by the character's art, its animator) and the ragdoll, the shield-hit effects'
// pool, and the flight, collision, body, wing and skin components. Needs the physics layers and
// the level path first.
Engine::GameObject* BuildPlayer(const Library& library, Engine::Transform* parent) {
    const DataNode& file = library.File("player.json");
    PlayerDef def;
    library.Read(file.Field("player"), def);
    ModelRigDef rig = ReadModelRig(library);
    RagdollDef ragdollDef = ReadRagdoll(library);
    CharacterRig characterRig = RigOf(library, rig, ragdollDef);
    CharacterArt art =
        ReadCharacterArt(library, def.characterArt, NamesOf(rig.bones), NamesOf(ragdollDef.parts));

    // Shield hits are rare: a couple of bursts are made ahead, more on demand.
    ParticleEffect hit = art.effects.shieldHit;
    // The factory holds its own copy of the effect, because the pool can make more bursts after
    // this function has returned and its local art is gone.
    MakePool(library, file.Field("shieldHitEffectsPool"),
             Engine::Prefab("ShieldHitEffect",
                            [hit](Engine::Transform* at) { return hit.Build(at)->gameObject(); }),
             "ShieldHitEffectsPool");

    // Scene data goes in before any component wakes.
    BuildHold hold;
    auto* player = Engine::GameObject::Create("Player", parent);
    player->setTag("Player");
    player->setLayer(Engine::LayerMask::NameToLayer("PlayerBody"));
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

    // Where the container stands in flight; the start animation glides it there.
    Engine::GameObject::Create("GameplayReference", player->transform());
    auto* container = Engine::GameObject::Create("PlayerContainer", player->transform());
    Engine::GameObject* model = BuildModel(rig, container->transform());
    Engine::GameObject* ragdoll = library.Instantiate("Ragdoll", container->transform());
    auto* skin = player->AddComponent<CharacterSkin>();
    // Needs the bones and the ragdoll in place, since it works on both, and it also receives the
    // skin component. The effects it returns are wired into the components below.
    CharacterEffects effects = BuildCharacterArt(library, art, characterRig, player, model, ragdoll, *skin);
    BuildAnimator(library, model, characterRig.bones);
    library.Read(file.Field("characterSkin"), *skin, player);

    auto* movement = player->AddComponent<PlayerMovement>();
    library.Read(file.Field("playerMovement"), *movement, player);
    // The effects are live objects and not file data, so they are attached by hand after the
    // component's values have been read. The collider and the animation below follow the same
    // order.
    for (Engine::ParticleSystem* ps : effects.speedUp) movement->_speedupParticles.emplace_back(ps);
    movement->_magnetParticle.Reset(effects.magnet);
    movement->_shieldComponentsGO.Reset(effects.shield);

    auto* collider = player->AddComponent<PlayerCollider>();
    library.Read(file.Field("playerCollider"), *collider, player);
    collider->_deathPS.Reset(effects.death);
    collider->FirePS.Reset(effects.fire);

    auto* animation = player->AddComponent<PlayerAnimation>();
    library.Read(file.Field("playerAnimation"), *animation, player);
    animation->_wingsAppearingPS.Reset(effects.wingsAppearing);

    // The wing component sits on the model, yet its data is read with the player as the object.
    library.Read(file.Field("wing"), *model->AddComponent<Wing>(), player);
    return player;
}

}  // namespace Vantora::Content
