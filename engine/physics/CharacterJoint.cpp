/*
 * Keeps a joint's settings in step with the physics world. Enabling hands the joint to the current
 * world, and each setter stores its value and then asks the world that holds the joint for a
 * rebuild. Without a proxy the setters only store, so a joint can be set up before it is enabled.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletWorld.h"

namespace Engine {

CharacterJoint::~CharacterJoint() {
    if (_proxy) _proxy->world->Remove(this);
}

void CharacterJoint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->bullet().Add(this);
}

void CharacterJoint::OnDisable() {
    // Goes through the proxy's own world, not the current one, which may have changed since the
    // joint was enabled.
    if (_proxy) _proxy->world->Remove(this);
}

void CharacterJoint::Changed() {
    if (_proxy) _proxy->world->Rebuild(this);
}

void CharacterJoint::setConnectedBody(Rigidbody* body) {
    _connectedBody.Reset(body);
    Changed();
}

void CharacterJoint::setAnchor(Vector3 anchor) {
    _anchor = anchor;
    Changed();
}

void CharacterJoint::setAxis(Vector3 axis) {
    _axis = axis;
    Changed();
}

void CharacterJoint::setSwingAxis(Vector3 axis) {
    _swingAxis = axis;
    Changed();
}

void CharacterJoint::setConnectedAnchor(Vector3 anchor) {
    _connectedAnchor = anchor;
    Changed();
}

void CharacterJoint::setAutoConfigureConnectedAnchor(bool on) {
    _autoConfigureConnectedAnchor = on;
    Changed();
}

void CharacterJoint::setLowTwistLimit(float degrees) {
    _lowTwistLimit = degrees;
    Changed();
}

void CharacterJoint::setHighTwistLimit(float degrees) {
    _highTwistLimit = degrees;
    Changed();
}

void CharacterJoint::setSwing1Limit(float degrees) {
    _swing1Limit = degrees;
    Changed();
}

void CharacterJoint::setSwing2Limit(float degrees) {
    _swing2Limit = degrees;
    Changed();
}

}  // namespace Engine
