#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/Records.h"
#include "engine/core/Vector3.h"

namespace Vantora::Content {

class Library;

// A bone of the animated model; the parent is an earlier bone, or "" for the model's root.
struct BoneDef {
    std::string name;
    std::string parent;
    Engine::Vector3 position;
    Engine::Vector3 eulerAngles;

    template <typename V>
    void Fields(V& v) {
        v("name", name);
        v.Check(!name.empty(), "name", "must not be empty");
        v("parent", parent);
        v("position", position, -100, 100);
        v.Optional("eulerAngles", eulerAngles, -3600, 3600);
    }
};

struct ModelRigDef {
    std::vector<BoneDef> bones;

    template <typename V>
    void Fields(V& v) {
        v("bones", bones);
    }
};

struct JointDef {
    std::string connectedBody;  // an earlier part
    Engine::Vector3 anchor;
    Engine::Vector3 axis = Engine::Vector3::right();
    Engine::Vector3 swingAxis = Engine::Vector3::up();
    float lowTwistLimit = -20, highTwistLimit = 70, swing1Limit = 40, swing2Limit = 40;

    template <typename V>
    void Fields(V& v) {
        v("connectedBody", connectedBody);
        v("anchor", anchor, -100, 100);
        v("axis", axis, -1, 1);
        v.Check(axis.sqrMagnitude() > 0, "axis", "must not be zero");
        v("swingAxis", swingAxis, -1, 1);
        v.Check(swingAxis.sqrMagnitude() > 0, "swingAxis", "must not be zero");
        v("lowTwistLimit", lowTwistLimit, -180, 180);
        v("highTwistLimit", highTwistLimit, -180, 180);
        v.Check(lowTwistLimit <= highTwistLimit, "lowTwistLimit", "must not exceed highTwistLimit");
        v("swing1Limit", swing1Limit, 0, 180);
        v("swing2Limit", swing2Limit, 0, 180);
    }
};

// One body of the ragdoll.
struct RagdollPartDef {
    std::string name;
    Engine::Vector3 position;
    Engine::Vector3 eulerAngles;
    float mass = 1;
    ColliderDef collider;
    std::optional<JointDef> joint;

    template <typename V>
    void Fields(V& v) {
        v("name", name);
        v.Check(!name.empty(), "name", "must not be empty");
        v("position", position, -100, 100);
        v.Optional("eulerAngles", eulerAngles, -3600, 3600);
        v("mass", mass, 0.01, 1000);
        v("collider", collider);
        v.Optional("joint", joint);
    }
};

struct RagdollDef {
    float drag = 0;
    std::vector<RagdollPartDef> parts;

    template <typename V>
    void Fields(V& v) {
        v("drag", drag, 0, 100);
        v("parts", parts);
    }
};

// player.json "ragdoll", with part names unique and joints connected to earlier parts.
RagdollDef ReadRagdoll(const Library& library);

}  // namespace Vantora::Content
