/*
 * Runs a small state machine whose states pose bones with sine waves. Each Evaluate takes at most
 * one triggered transition, enters the first state if none is current, advances the state's time
 * and then calls Pose. Enter records where the bones stand, and Pose blends from that record
 * towards the wave.
 */
#include "engine/scene/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
// currentState returns a reference, so the value for no state has to outlive the call.
const std::string kNoState;
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

void Animator::setStates(std::vector<AnimatorState> states) {
    _states = std::move(states);
    // The old index may not fit the new list, so the next Evaluate enters a state afresh. Triggers
    // already set are kept.
    _current = -1;
    _time = 0;
}

void Animator::setTransitions(std::vector<AnimatorTransition> transitions) {
    _transitions = std::move(transitions);
}

// The first state with the name wins, and playing the current state restarts it.
void Animator::Play(const std::string& stateName) {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == stateName) return Enter(static_cast<int>(i));
    Debug::LogError("Animator: no state \"" + stateName + "\"");
}

void Animator::SetTrigger(const std::string& name) {
    if (!IsTriggerSet(name)) _triggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    _triggers.erase(std::remove(_triggers.begin(), _triggers.end(), name), _triggers.end());
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

const std::string& Animator::currentState() const {
    return _current >= 0 ? _states[static_cast<size_t>(_current)].name : kNoState;
}

void Animator::Update() {
    Evaluate(Time::deltaTime());
}

void Animator::Evaluate(float deltaTime) {
    // List order is priority: the first transition that matches is taken and the rest wait for a
    // later call. Its trigger is used up even if the target state is unknown.
    for (const AnimatorTransition& t : _transitions) {
        if (!t.from.empty() && t.from != currentState()) continue;
        if (!IsTriggerSet(t.trigger)) continue;
        ResetTrigger(t.trigger);
        Play(t.to);
        break;
    }
    // Checked after the transitions, so one that may start from any state can replace the first
    // state altogether.
    if (_current < 0) {
        if (_states.empty()) return;
        Enter(0);
    }
    _time += deltaTime;
    Pose();
}

// The bones start blending from where they are when the state is entered.
void Animator::Enter(int state) {
    _current = state;
    _time = 0;
    const AnimatorState& s = _states[static_cast<size_t>(state)];
    _entryPose.clear();
    for (const AnimatorChannel& c : s.channels) {
        Transform* bone = c.bone.get();
        // A missing bone still gets an entry, because Pose looks entries up by channel index.
        _entryPose.push_back(bone ? Entry{bone->localRotation(), bone->localPosition()} : Entry{});
    }
}

void Animator::Pose() {
    const AnimatorState& s = _states[static_cast<size_t>(_current)];
    // With a blendDuration of 0.2 and 0.05 spent in the state, blend is 0.25, a quarter of the way
    // from the entry pose.
    float blend = s.blendDuration > 0 ? Mathf::Clamp01(_time / s.blendDuration) : 1.0f;
    for (size_t i = 0; i < s.channels.size(); ++i) {
        const AnimatorChannel& c = s.channels[i];
        Transform* bone = c.bone.get();
        if (!bone) continue;
        // With a period of 2 and phase 0, time 0.5 gives sin(pi / 2) = 1, the base plus the full
        // amplitude.
        float wave = c.period > 0 ? std::sin(kTwoPi * (_time / c.period + c.phase)) : 0.0f;
        Quaternion rotation = Quaternion::Euler(c.eulerAngles + c.eulerAmplitude * wave);
        bone->setLocalRotation(blend < 1 ? Quaternion::Slerp(_entryPose[i].rotation, rotation, blend)
                                         : rotation);
        if (c.movesPosition) {
            Vector3 position = c.position + c.positionAmplitude * wave;
            bone->setLocalPosition(blend < 1 ? Vector3::Lerp(_entryPose[i].position, position, blend)
                                             : position);
        }
    }
}

}  // namespace Engine
