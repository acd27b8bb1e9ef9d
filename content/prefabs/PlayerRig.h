/*
 * Describes the model, ragdoll and animator sections of player.json as plain structs. Each
 * struct's Fields hands its keys, ranges and checks to a visitor, which works down through the
 * nested structs. These checks see one struct at a time, so rules that span entries, such as a
 * parent bone coming earlier, are left to the functions that read the lists. Links between entries
 * are held as names and turned into objects only when the player is built.
 */
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/Records.h"
#include "engine/core/Vector3.h"

namespace Vantora::Content {

// Declared only, which is enough because this header uses the class just by reference.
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
        // An empty name would clash with the "" that stands for the model's root as a parent.
        v.Check(!name.empty(), "name", "must not be empty");
        v("parent", parent);
        v("position", position, -100, 100);
        v.Optional("eulerAngles", eulerAngles, -3600, 3600);
    }
};

// The order of the list matters: parents come before their children, which ReadModelRig enforces
// and BuildModel depends on.
struct ModelRigDef {
    std::vector<BoneDef> bones;

    template <typename V>
    void Fields(V& v) {
        v("bones", bones);
    }
};

// Ties a ragdoll part to an earlier one. The anchor and both axes are vectors, and the limits lie
// within half a turn.
struct JointDef {
    std::string connectedBody;  // an earlier part
    Engine::Vector3 anchor;
    Engine::Vector3 axis{};
    Engine::Vector3 swingAxis{};
    float lowTwistLimit = 0, highTwistLimit = 0, swing1Limit = 0, swing2Limit = 0;

    template <typename V>
    void Fields(V& v) {
        v("connectedBody", connectedBody);
        v("anchor", anchor, -100, 100);
        v("axis", axis, -1, 1);
        // A zero vector has no direction. The length is otherwise free, so (1, 1, 0) passes
        // without being normalised.
        v.Check(axis.sqrMagnitude() > 0, "axis", "must not be zero");
        v("swingAxis", swingAxis, -1, 1);
        v.Check(swingAxis.sqrMagnitude() > 0, "swingAxis", "must not be zero");
        v("lowTwistLimit", lowTwistLimit, -180, 180);
        v("highTwistLimit", highTwistLimit, -180, 180);
        // Compares both limits, so it must follow both reads. -20 to 45 passes, 45 to -20 fails,
        // and equal limits are allowed.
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
    float mass = 0;
    ColliderPrototype collider;
    // May be left out, as for a part that hangs from no earlier one.
    std::optional<JointDef> joint;

    template <typename V>
    void Fields(V& v) {
        v("name", name);
        v.Check(!name.empty(), "name", "must not be empty");
        v("position", position, -100, 100);
        v.Optional("eulerAngles", eulerAngles, -3600, 3600);
        // The lower bound keeps out zero and negative masses.
        v("mass", mass, 0.01, 1000);
        v("collider", collider);
        v.Optional("joint", joint);
    }
};

// RigOf looks up every bone of the model in boneParts, so a bone added to the model needs an entry
// here as well.
struct RagdollDef {
    float drag = 0;
    std::vector<RagdollPartDef> parts;
    // Which part carries each bone of the model, so the ragdoll wears the model's skin.
    std::vector<std::pair<std::string, std::string>> boneParts;

    template <typename V>
    void Fields(V& v) {
        v("drag", drag, 0, 100);
        v("parts", parts);
        v("boneParts", boneParts);
    }
};

// A bone of a procedural animator state: a base pose and a sine swing about it.
struct AnimatorChannelDef {
    std::string bone;
    Engine::Vector3 eulerAngles, eulerAmplitude;
    // Left empty when the channel should only turn the bone; BuildAnimator tells that apart from a
    // position of zero.
    std::optional<Engine::Vector3> position;
    Engine::Vector3 positionAmplitude;
    float period = 0, phase = 0;

    template <typename V>
    void Fields(V& v) {
        v("bone", bone);
        v("eulerAngles", eulerAngles, -3600, 3600);
        v.Optional("eulerAmplitude", eulerAmplitude, -180, 180);
        v.Optional("position", position);
        // The test for an empty position comes first, so the value is read only when there is one.
        // Each component is checked on its own and exactly 100 passes, while a NaN fails because
        // it compares false.
        v.Check(!position || (std::fabs(position->x) <= 100 && std::fabs(position->y) <= 100 &&
                              std::fabs(position->z) <= 100),
                "position", "must lie in [-100, 100]");
        v.Optional("positionAmplitude", positionAmplitude, -10, 10);
        v.Optional("period", period, 0, 600);
        v.Optional("phase", phase, -1, 1);
    }
};

// Channels refer to bones by name, and BuildAnimator refuses a name the model lacks.
struct AnimatorStateDef {
    std::string name;
    float blendDuration = 0;
    std::vector<AnimatorChannelDef> channels;

    template <typename V>
    void Fields(V& v) {
        v("name", name);
        v.Check(!name.empty(), "name", "must not be empty");
        v("blendDuration", blendDuration, 0, 60);
        v("channels", channels);
    }
};

// Only the trigger is checked here, because "from" and "to" can be judged only against the full
// list of states, which BuildAnimator has.
struct AnimatorTransitionDef {
    std::string from, trigger, to;

    template <typename V>
    void Fields(V& v) {
        v("from", from);
        v("trigger", trigger);
        v.Check(!trigger.empty(), "trigger", "must not be empty");
        v("to", to);
    }
};

// player.json "animator": the model's states, the first being where it starts, and its triggers.
struct AnimatorDef {
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;

    template <typename V>
    void Fields(V& v) {
        v("states", states);
        v.Check(!states.empty(), "states", "must list at least one state");
        v("transitions", transitions);
    }
};

// player.json "ragdoll", with part names unique and joints connected to earlier parts.
RagdollDef ReadRagdoll(const Library& library);

}  // namespace Vantora::Content
