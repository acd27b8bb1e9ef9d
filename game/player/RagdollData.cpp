/*
 * Records the pose of a ragdoll hierarchy once, at construction, and writes it back on request. A
 * jointed part is stored twice, as a plain transform and again with its joint's anchor. The
 * restore skips entries whose handle is empty.
 */
#include "game/player/RagdollData.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vantora {

RagdollData::RagdollData(Engine::GameObject* root) {
    // An inactive root leaves the lists empty, so a later ResetToDefaults changes nothing.
    if (!root || !root->activeInHierarchy()) return;
    for (Engine::Transform* t : root->GetComponentsInChildren<Engine::Transform>())
        _localData.push_back({t, {t->localEulerAngles(), t->localPosition()}});
    for (Engine::Rigidbody* body : root->GetComponentsInChildren<Engine::Rigidbody>()) {
        _rigidbodies.push_back(body);
        if (auto* joint = body->GetComponent<Engine::CharacterJoint>()) {
            Engine::Transform* t = joint->transform();
            _characterJoints.push_back(
                {joint, {joint->connectedAnchor(), t->localEulerAngles(), t->localPosition()}});
        }
    }
}

void RagdollData::ResetToDefaults() {
    for (auto& body : _rigidbodies) {
        if (!body) continue;
        body->setVelocity(Engine::Vector3::zero());
        body->setAngularVelocity(Engine::Vector3::zero());
    }
    for (auto& [t, values] : _localData) {
        if (!t) continue;
        t->setLocalEulerAngles(values[0]);
        t->setLocalPosition(values[1]);
    }
    for (auto& [joint, values] : _characterJoints) {
        if (!joint) continue;
        // Index 0 is the anchor here but the Euler angles in _localData, so the two layouts must
        // not be mixed up.
        joint->setConnectedAnchor(values[0]);
        joint->transform()->setLocalEulerAngles(values[1]);
        joint->transform()->setLocalPosition(values[2]);
    }
}

}  // namespace Vantora
