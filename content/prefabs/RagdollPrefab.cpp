/*
 * Reads the ragdoll's description from player.json and builds its bodies from it. ReadRagdoll
 * checks the names and their order, and BuildRagdoll calls it first, then makes the parts in a
 * single pass, joining each jointed part to a body made before it. That pass works only because
 * joints may name earlier parts alone.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "content/prefabs/PlayerRig.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vantora::Content {

RagdollDef ReadRagdoll(const Library& library) {
    const DataNode node = library.File("player.json").Field("ragdoll");
    RagdollDef def;
    library.Read(node, def);
    std::vector<DataNode> parts = node.Field("parts").Elements();
    std::vector<std::string> earlier;
    for (size_t i = 0; i < def.parts.size(); ++i) {
        const RagdollPartDef& part = def.parts[i];
        auto named = [&](const std::string& name) {
            return std::find(earlier.begin(), earlier.end(), name) != earlier.end();
        };
        if (named(part.name)) parts[i].Fail("name", "repeats an earlier part");
        // A part without a joint skips this test. The part's own name is added after it, so a part
        // can't be joined to itself.
        if (part.joint && !named(part.joint->connectedBody))
            parts[i].Field("joint").Fail("connectedBody", "must name an earlier part");
        earlier.push_back(part.name);
    }
    DataNode boneParts = node.Field("boneParts");
    // By now the list holds the names of all parts, so the order of boneParts is free. The error
    // is reported under the bone's name, which is the key of the entry.
    for (const auto& [bone, part] : def.boneParts)
        if (std::find(earlier.begin(), earlier.end(), part) == earlier.end())
            boneParts.Fail(bone, "must name a part of the ragdoll");
    return def;
}

// Built active, so its pose is captured before the first frame; the player's collider then hides it.
// All parts sit side by side under "Ragdoll", on the physics layer "Ragdoll".
Engine::GameObject* BuildRagdoll(const Library& library, Engine::Transform* parent) {
    RagdollDef def = ReadRagdoll(library);
    auto* root = Engine::GameObject::Create("Ragdoll", parent);
    int layer = LayerNamed("Ragdoll");
    root->setLayer(layer);
    std::map<std::string, Engine::Rigidbody*> bodies;
    for (const RagdollPartDef& p : def.parts) {
        auto* part = Engine::GameObject::Create(p.name, root->transform());
        part->setLayer(layer);
        // Relative to the "Ragdoll" root, even for a jointed part, because parts are not nested in
        // the ones they hang on.
        part->transform()->setLocalPosition(p.position);
        part->transform()->setLocalEulerAngles(p.eulerAngles);
        auto* body = part->AddComponent<Engine::Rigidbody>();
        body->setMass(p.mass);
        body->setDrag(def.drag);
        p.collider.AddTo(part, false);
        if (p.joint) {
            auto* joint = part->AddComponent<Engine::CharacterJoint>();
            // The lookup finds its body because ReadRagdoll accepts only earlier parts, and each
            // pass of the loop ends by storing its own.
            joint->setConnectedBody(bodies.at(p.joint->connectedBody));
            joint->setAnchor(p.joint->anchor);
            joint->setAxis(p.joint->axis);
            joint->setSwingAxis(p.joint->swingAxis);
            joint->setLowTwistLimit(p.joint->lowTwistLimit);
            joint->setHighTwistLimit(p.joint->highTwistLimit);
            joint->setSwing1Limit(p.joint->swing1Limit);
            joint->setSwing2Limit(p.joint->swing2Limit);
        }
        bodies[p.name] = body;
    }
    return root;
}

}  // namespace Vantora::Content
