/*
 * Turns the player and physics JSON into plain structs, then turns those structs into layers and
 * scene objects. Loading does the checking: ranges, unique names and references to earlier entries
 * are verified there, and the builders index their name maps without testing again. The layer
 * table has to be applied before the player is built, since the builder asks for layers by name.
 * The player object carries the body, movement and collision components, while the animated model
 * and the ragdoll hang side by side under a container child. Component activation is held during
 * the build, so references can be filled in one after another.
 */
#include "app/PlayerBuilder.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/course/CurvedPath.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerMovement.h"
#include "game/player/StartAnimationStandIn.h"

namespace Vantora::App {

namespace {

// Looked up by name somewhere in the game; physics.json must name them all.
const char* const kRequiredLayers[] = {"Walls", "Obstacle", "Player", "Rock", "Ragdoll"};
// The player's own object is put on this index by its collider's reset.
constexpr int kPlayerBodyLayer = 1;

// Reads only the fields that the named shape uses; the others keep the struct's defaults. A box,
// for example, leaves radius at 0.5 and never looks for it in the file.
PlayerColliderData LoadCollider(const DataNode& node) {
    PlayerColliderData d;
    std::string shape = node.String("shape");
    d.center = node.Vec3("center");
    if (shape == "sphere") {
        d.shape = PlayerColliderShape::Sphere;
        d.radius = node.Float("radius", 0.01f, 100);
    } else if (shape == "box") {
        d.shape = PlayerColliderShape::Box;
        d.size = node.Vec3("size");
        // One flat axis is enough to refuse the box: a size of (1, 0, 2) fails because y is 0.
        if (d.size.x <= 0 || d.size.y <= 0 || d.size.z <= 0)
            node.Fail("size", "must be positive on every axis");
    } else if (shape == "capsule") {
        d.shape = PlayerColliderShape::Capsule;
        d.radius = node.Float("radius", 0.01f, 100);
        d.height = node.Float("height", 0.01f, 100);
        d.direction = node.Int("direction", 0, 2);
    } else {
        node.Fail("shape", "must be \"sphere\", \"box\" or \"capsule\"");
    }
    return d;
}

// The two speeds are each range-checked first and then compared. Equal values pass, so _speed 10
// with _maxSpeed 10 loads, while _maxSpeed 8 fails.
PlayerSettings LoadPlayerSettings(const DataNode& node) {
    PlayerSettings s;
    s._speed = node.Float("_speed", 0.01f, 100);
    s._maxSpeed = node.Float("_maxSpeed", 0.01f, 100);
    if (s._maxSpeed < s._speed) node.Fail("_maxSpeed", "must not be below _speed");
    s._rotationSensitivity = node.Float("_rotationSensitivity", 0, 1000);
    s._modelRotationSpeed = node.Float("_modelRotationSpeed", 0, 1000);
    s._minPlayerAngleToRotateModel = node.Float("_minPlayerAngleToRotateModel", 0, 90);
    DataNode limits = node.Object("_rotationConstraints");
    // Pitch reads back within [-90, 90]; every limit divides somewhere, so none may be 0.
    s._rotationConstraints.maxRotation_X = limits.Float("maxRotation_X", 1, 89);
    s._rotationConstraints.maxRotation_Y = limits.Float("maxRotation_Y", 1, 179);
    s._rotationConstraints.maxRotation_Z = limits.Float("maxRotation_Z", 1, 179);
    return s;
}

// The order in the file matters: a parent has to be listed before its children, since BuildModel
// creates bones in this same order and needs the parent's transform to exist. "Hips" with parent
// "" followed by "Spine" with parent "Hips" loads; the reverse order fails at "Spine".
std::vector<PlayerBoneData> LoadBones(const DataNode& model) {
    std::vector<PlayerBoneData> bones;
    for (const DataNode& node : model.Array("bones")) {
        PlayerBoneData b;
        b.name = node.String("name");
        b.parent = node.String("parent");
        b.position = node.Vec3("position");
        if (node.Has("eulerAngles")) b.eulerAngles = node.Vec3("eulerAngles");
        if (b.name.empty()) node.Fail("name", "must not be empty");
        // Searches only the bones accepted so far. The current bone is added at the end of the
        // loop, so it cannot name itself as parent, and no cycle can form.
        auto named = [&](const std::string& name) {
            return std::any_of(bones.begin(), bones.end(),
                               [&](const PlayerBoneData& o) { return o.name == name; });
        };
        if (named(b.name)) node.Fail("name", "repeats an earlier bone");
        if (!b.parent.empty() && !named(b.parent))
            node.Fail("parent", "must name an earlier bone or be \"\"");
        bones.push_back(b);
    }
    return bones;
}

// Parts follow the same rule as bones: names are unique, and a joint may only refer back to a part
// already read. The parts are not nested, so the joints alone describe how the bodies hang
// together.
std::vector<RagdollPartData> LoadRagdollParts(const DataNode& ragdoll) {
    std::vector<RagdollPartData> parts;
    for (const DataNode& node : ragdoll.Array("parts")) {
        RagdollPartData p;
        p.name = node.String("name");
        p.position = node.Vec3("position");
        if (node.Has("eulerAngles")) p.eulerAngles = node.Vec3("eulerAngles");
        p.mass = node.Float("mass", 0.01f, 1000);
        p.collider = LoadCollider(node.Object("collider"));
        auto named = [&](const std::string& name) {
            return std::any_of(parts.begin(), parts.end(),
                               [&](const RagdollPartData& o) { return o.name == name; });
        };
        if (p.name.empty()) node.Fail("name", "must not be empty");
        if (named(p.name)) node.Fail("name", "repeats an earlier part");
        // A part without a joint entry is valid and leaves the optional empty. The first part has
        // to be one of these, since it has no earlier part to connect to.
        if (node.Has("joint")) {
            DataNode j = node.Object("joint");
            RagdollJointData joint;
            joint.connectedBody = j.String("connectedBody");
            if (!named(joint.connectedBody)) j.Fail("connectedBody", "must name an earlier part");
            joint.anchor = j.Vec3("anchor");
            joint.axis = j.Vec3("axis");
            joint.swingAxis = j.Vec3("swingAxis");
            // An all-zero vector gives no direction to turn about, so both joint axes must have
            // some length. They need not be unit length to load.
            if (joint.axis.sqrMagnitude() == 0) j.Fail("axis", "must not be zero");
            if (joint.swingAxis.sqrMagnitude() == 0) j.Fail("swingAxis", "must not be zero");
            joint.lowTwistLimit = j.Float("lowTwistLimit", -180, 180);
            joint.highTwistLimit = j.Float("highTwistLimit", -180, 180);
            // Equal limits are accepted. A range of -20 to 70 passes, while 70 to -20 fails.
            if (joint.lowTwistLimit > joint.highTwistLimit)
                j.Fail("lowTwistLimit", "must not exceed highTwistLimit");
            joint.swing1Limit = j.Float("swing1Limit", 0, 180);
            joint.swing2Limit = j.Float("swing2Limit", 0, 180);
            p.joint = joint;
        }
        parts.push_back(p);
    }
    return parts;
}

// Works for any item type with a name member; here it serves both bones and ragdoll parts, and the
// names come out in file order.
template <typename T>
std::vector<std::string> NamesOf(const std::vector<T>& items) {
    std::vector<std::string> names;
    for (const T& item : items) names.push_back(item.name);
    return names;
}

// The layers come from physics.json; without them everything lands on the default layer.
int LayerNamed(const char* name) {
    int layer = Engine::LayerMask::NameToLayer(name);
    if (layer >= 0) return layer;
    Engine::Debug::LogError(std::string("Vantora: no physics layer named \"") + name +
                            "\"; the player's part goes on layer 0");
    return 0;
}

// Each case stores its new collider in the shared base pointer, so the trigger flag is set once
// after the switch. That relies on the shape being one of the three that LoadCollider produces.
void AddCollider(Engine::GameObject* go, const PlayerColliderData& d, bool trigger) {
    Engine::Collider* collider = nullptr;
    switch (d.shape) {
        case PlayerColliderShape::Sphere: {
            auto* c = go->AddComponent<Engine::SphereCollider>();
            c->setCenter(d.center);
            c->setRadius(d.radius);
            collider = c;
            break;
        }
        case PlayerColliderShape::Box: {
            auto* c = go->AddComponent<Engine::BoxCollider>();
            c->setCenter(d.center);
            c->setSize(d.size);
            collider = c;
            break;
        }
        case PlayerColliderShape::Capsule: {
            auto* c = go->AddComponent<Engine::CapsuleCollider>();
            c->setCenter(d.center);
            c->setRadius(d.radius);
            c->setHeight(d.height);
            c->setDirection(d.direction);
            collider = c;
            break;
        }
    }
    collider->setIsTrigger(trigger);
}

// Creates the bones in list order and remembers each transform by name, so a child can be attached
// to a parent made earlier in the loop. Bones with an empty parent go directly under the model's
// root.
Engine::GameObject* BuildModel(const PlayerPrefabData& data, Engine::Transform* parent) {
    auto* model = Engine::GameObject::Create("Model", parent);
    std::map<std::string, Engine::Transform*> bones;
    for (const PlayerBoneData& b : data.bones) {
        // The at() lookup throws on an unknown name; LoadBones has already ensured that the parent
        // is an earlier bone.
        Engine::Transform* boneParent = b.parent.empty() ? model->transform() : bones.at(b.parent);
        auto* bone = Engine::GameObject::Create(b.name, boneParent);
        bone->transform()->setLocalPosition(b.position);
        bone->transform()->setLocalEulerAngles(b.eulerAngles);
        bones[b.name] = bone->transform();
    }
    return model;
}

// Built active, so its pose is captured before the first frame; the collider's reset then hides it.
Engine::GameObject* BuildRagdoll(const PlayerPrefabData& data, Engine::Transform* parent) {
    auto* root = Engine::GameObject::Create("Ragdoll", parent);
    int layer = LayerNamed("Ragdoll");
    root->setLayer(layer);
    // Bodies by part name, so that a joint can find the body it connects to.
    std::map<std::string, Engine::Rigidbody*> bodies;
    for (const RagdollPartData& p : data.ragdollParts) {
        auto* part = Engine::GameObject::Create(p.name, root->transform());
        part->setLayer(layer);
        // Every part is a direct child of the root, so its pose is relative to the root and not to
        // the part it is jointed to.
        part->transform()->setLocalPosition(p.position);
        part->transform()->setLocalEulerAngles(p.eulerAngles);
        auto* body = part->AddComponent<Engine::Rigidbody>();
        body->setMass(p.mass);
        body->setDrag(data.ragdollDrag);
        AddCollider(part, p.collider, false);
        if (p.joint) {
            auto* joint = part->AddComponent<Engine::CharacterJoint>();
            // Needs the other body to exist already, which the earlier-part rule in
            // LoadRagdollParts guarantees.
            joint->setConnectedBody(bodies.at(p.joint->connectedBody));
            joint->setAnchor(p.joint->anchor);
            joint->setAxis(p.joint->axis);
            joint->setSwingAxis(p.joint->swingAxis);
            joint->setLowTwistLimit(p.joint->lowTwistLimit);
            joint->setHighTwistLimit(p.joint->highTwistLimit);
            joint->setSwing1Limit(p.joint->swing1Limit);
            joint->setSwing2Limit(p.joint->swing2Limit);
        }
        // Recorded for parts with and without a joint, since any of them may be the anchor of a
        // later one.
        bodies[p.name] = body;
    }
    return root;
}

}  // namespace

// Reads the sections in a fixed order, so with several mistakes in the file only the first one
// reached is reported. The art file comes last because its loader is given the names of the bones
// and ragdoll parts read above it.
PlayerPrefabData LoadPlayerPrefabData(const DataNode& file) {
    PlayerPrefabData d;
    DataNode player = file.Object("player");
    d.startPosition = player.Vec3("_startPosition");
    d.bodyCollider = LoadCollider(player.Object("bodyCollider"));
    d.pickupTrigger = LoadCollider(player.Object("pickupTrigger"));

    DataNode m = file.Object("playerMovement");
    d.movementOrder = m.Int("_order");
    d.playerSettings = LoadPlayerSettings(m.Object("_playerSettings"));
    d.coinsDistance = m.Float("_coinsDistance", 0.01f, 1e6f);
    d.coinsPerDistance = m.Float("_coinsPerDistance", 0, 1e6f);
    d.speedUpDuration = m.Float("_speedUpDuration", 0, 600);
    d.speedMultiplier = m.Float("_speedMultiplier", 0.01f, 100);
    d.startSpeedUpParticlesColor = m.Color("_startSpeedUpParticlesColor");
    d.endSpeedUpParticlesColor = m.Color("_endSpeedUpParticlesColor");
    d.speedUpParticleDeactivationDuration = m.Float("_speedUpParticleDeactivationDuration", 0, 600);
    d.shieldBonusDuration = m.Float("_shieldBonusDuration", 0, 600);

    d.colliderOrder = file.Object("playerCollider").Int("_order");
    d.startAnimationStandInOrder = file.Object("startAnimationStandIn").Int("_order");

    d.bones = LoadBones(file.Object("model"));
    DataNode ragdoll = file.Object("ragdoll");
    d.ragdollDrag = ragdoll.Float("drag", 0, 100);
    d.ragdollParts = LoadRagdollParts(ragdoll);

    std::string artFile = file.String("characterArt");
    // Only a bare file name is accepted, because the directory is put in front of it below.
    if (artFile.empty() || artFile.find('/') != std::string::npos)
        file.Fail("characterArt", "must name a file beside this one");
    size_t slash = file.file().find_last_of('/');
    // Keeps the slash, so the name can be appended directly: "data/player.json" has its last slash
    // at 4 and gives "data/". A path without a slash gives "" and the art is loaded by its bare
    // name.
    std::string dir = slash == std::string::npos ? "" : file.file().substr(0, slash + 1);
    d.art = LoadCharacterArtData(DataNode::Load(dir + artFile), NamesOf(d.bones), NamesOf(d.ragdollParts));
    return d;
}

// Creates the object tree first and the game components after it, because the components hold
// references into the tree. The movement component comes before the other two, which both point to
// it.
void BuildPlayer(const PlayerPrefabData& data) {
    // Scene data goes in before any component wakes.
    Engine::World* world = Engine::World::Current();
    world->HoldActivation();

    auto* player = Engine::GameObject::Create("Player");
    player->setTag("Player");
    player->setLayer(kPlayerBodyLayer);
    player->transform()->setPosition(data.startPosition);
    // Moved by MovePosition only; it still meets every solid collider it sweeps through.
    auto* body = player->AddComponent<Engine::Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    AddCollider(player, data.bodyCollider, false);

    // Pickups look for a collider on the layer "Player"; the body itself stays on its own layer.
    auto* pickup = Engine::GameObject::Create("PickupTrigger", player->transform());
    pickup->setTag("Player");
    // Pickups are therefore met by this child's trigger, while the solid body collider stays on
    // the parent object.
    pickup->setLayer(LayerNamed("Player"));
    AddCollider(pickup, data.pickupTrigger, true);

    // Model and ragdoll share this parent, so moving or turning the container carries both.
    auto* container = Engine::GameObject::Create("PlayerContainer", player->transform());
    Engine::GameObject* model = BuildModel(data, container->transform());
    Engine::GameObject* ragdoll = BuildRagdoll(data, container->transform());
    CharacterEffects effects;
    // Without art the effects stay as default-constructed, and the rig is built with no character
    // look.
    if (data.art) effects = BuildCharacterArt(*data.art, player, model, ragdoll);

    // The path must already be in the scene. If none is found the build goes on with an empty
    // reference after logging the error.
    CurvedPath* path = Engine::FindObjectOfType<CurvedPath>();
    if (!path) Engine::Debug::LogError("Vantora: the player found no level path; it reports no progress");

    auto* movement = player->AddComponent<PlayerMovement>();
    movement->_order = data.movementOrder;
    movement->_playerSettings = data.playerSettings;
    movement->_model.Reset(model->transform());
    movement->_playerContainer.Reset(container->transform());
    movement->_curvedPath.Reset(path);
    movement->_coinsDistance = data.coinsDistance;
    movement->_coinsPerDistance = data.coinsPerDistance;
    movement->_speedUpDuration = data.speedUpDuration;
    movement->_speedMultiplier = data.speedMultiplier;
    movement->_startSpeedUpParticlesColor = data.startSpeedUpParticlesColor;
    movement->_endSpeedUpParticlesColor = data.endSpeedUpParticlesColor;
    movement->_speedUpParticleDeactivationDuration = data.speedUpParticleDeactivationDuration;
    movement->_shieldBonusDuration = data.shieldBonusDuration;
    // Appends one reference per speed-up particle system; an empty list leaves the component's own
    // list as it was.
    for (Engine::ParticleSystem* ps : effects.speedUp) movement->_speedupParticles.emplace_back(ps);
    movement->_magnetParticle.Reset(effects.magnet);
    movement->_shieldComponentsGO.Reset(effects.shield);

    // Gets both the model and the ragdoll, along with the body made at the top of this function,
    // so the component can reach either form of the player.
    auto* collider = player->AddComponent<PlayerCollider>();
    collider->_order = data.colliderOrder;
    collider->_playerMovement.Reset(movement);
    collider->_ragdollObject.Reset(ragdoll);
    collider->_modelObject.Reset(model);
    collider->_rigidbody.Reset(body);
    collider->_deathPS.Reset(effects.death);
    collider->FirePS.Reset(effects.fire);

    auto* standIn = player->AddComponent<StartAnimationStandIn>();
    standIn->_order = data.startAnimationStandInOrder;
    standIn->_playerMovement.Reset(movement);

    // Has to stay after the last assignment: a field set below this line could be filled only
    // after its component had woken.
    world->ReleaseActivation();
}

// Reads the names first and the pairs second, because a pair is written with names and stored as
// indices. The map serves those lookups, while the returned list keeps index and name together.
PhysicsLayersData LoadPhysicsLayersData(const DataNode& file) {
    PhysicsLayersData d;
    DataNode layers = file.Object("layers");
    std::map<std::string, int> byName;
    for (const std::string& name : layers.Keys()) {
        int index = layers.Int(name, 0, Engine::LayerMask::LayerCount - 1);
        if (name.empty()) layers.Fail(name, "a layer needs a name");
        // Two names on one index are refused, since an index holds a single name. With "Walls" at
        // 8, a later "Rock" at 8 fails and the message names both.
        for (const auto& [other, otherName] : d.layers)
            if (other == index)
                layers.Fail(name, "shares index " + std::to_string(index) + " with \"" + otherName + "\"");
        d.layers.emplace_back(index, name);
        byName[name] = index;
    }
    // Runs before the map is read with brackets below, which would quietly insert index 0 for a
    // missing name.
    for (const char* required : kRequiredLayers)
        if (!byName.count(required))
            layers.Fail(required, "is missing; the game looks this layer up by name");
    // Sharing the index would put the solid body and the pickup trigger on one layer, and the two
    // could no longer be told apart by layer.
    if (byName["Player"] == kPlayerBodyLayer)
        layers.Fail("Player", "must not be index 1, where the player's own body lives");

    DataNode ignored = file.Object("ignoredCollisions");
    for (const std::string& name : ignored.Keys()) {
        if (!byName.count(name)) ignored.Fail(name, "is not a layer in \"layers\"");
        // Pairs are kept as written: if "Player" lists "Rock" and "Rock" lists "Player", both
        // (Player, Rock) and (Rock, Player) are stored.
        for (const std::string& other : ignored.Strings(name)) {
            if (!byName.count(other))
                ignored.Fail(name, "names \"" + other + "\", which is not a layer in \"layers\"");
            d.ignoredCollisions.emplace_back(byName[name], byName[other]);
        }
    }
    return d;
}

// Only ever switches collisions off. A pair absent from the list keeps whatever setting the
// physics world already has, so applying a second table does not undo the first.
void ApplyPhysicsLayers(const PhysicsLayersData& data) {
    for (const auto& [index, name] : data.layers) Engine::LayerMask::SetLayerName(index, name);
    for (const auto& [a, b] : data.ignoredCollisions) Engine::Physics::IgnoreLayerCollision(a, b, true);
}

}  // namespace Vantora::App
