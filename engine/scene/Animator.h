#pragma once

#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {

class Transform;

// What a rig is made of: its bones by name. Bodies that share a rig share the bone names.
struct Avatar {
    std::string name;
    std::vector<std::string> bones;
};

// One bone of a procedural state: its local pose swings about a base by a sine wave. A zero period
// holds the base pose.
struct AnimatorChannel {
    Ref<Transform> bone;
    Vector3 eulerAngles;
    Vector3 eulerAmplitude;
    bool movesPosition = false;
    Vector3 position;
    Vector3 positionAmplitude;
    float period = 0;
    float phase = 0;  // in periods
};

// A named state: the bones it poses, blended in from wherever they were over `blendDuration`.
// A state without channels poses nothing.
struct AnimatorState {
    std::string name;
    float blendDuration = 0;
    std::vector<AnimatorChannel> channels;
};

// A trigger that moves the animator from one state (or any, when `from` is empty) to another.
struct AnimatorTransition {
    std::string from;
    std::string trigger;
    std::string to;
};

// Plays procedural states and switches between them on triggers. The first state is where it
// enters when nothing was played. A trigger stays set until a transition uses it or it is reset.
// Poses the bones in Update while enabled.
class Animator : public Behaviour {
public:
    void setStates(std::vector<AnimatorState> states);
    void setTransitions(std::vector<AnimatorTransition> transitions);
    const Avatar* avatar() const { return _avatar; }
    void setAvatar(const Avatar* avatar) { _avatar = avatar; }

    // Enters the state at once, from its start; an unknown name is logged and ignored.
    void Play(const std::string& stateName);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // "" before the first state is played.
    const std::string& currentState() const;
    float stateTime() const { return _time; }

    // Takes a transition whose trigger is set, then poses the bones for the time spent in the state.
    void Update() override;
    void Evaluate(float deltaTime);

private:
    struct Entry {
        Quaternion rotation;
        Vector3 position;
    };
    void Enter(int state);
    void Pose();

    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::vector<std::string> _triggers;
    std::vector<Entry> _entryPose;
    const Avatar* _avatar = nullptr;
    int _current = -1;
    float _time = 0;
};

}  // namespace Engine
