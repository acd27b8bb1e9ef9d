/*
 * Holds a body's settings and relays them to its Bullet body when there is one. While the proxy is
 * missing or pending, velocities are kept in the component and handed over by
 * BulletWorld::CreateBody; DestroyBody copies them back. Settings that alter mass, gravity or the
 * kinematic state go through Rebuild, whereas forces and MovePosition/MoveRotation targets wait in
 * fields until PrepareBody consumes them in the next step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Null while the body is absent or still queued, which is the sign for callers to use the
// component's own fields instead.
btRigidBody* Live(BodyProxy* proxy) {
    return proxy && !proxy->pending ? proxy->body.get() : nullptr;
}

// Zeroes the components of v on frozen axes: (1, 2, 3) with FreezePositionY becomes (1, 0, 3).
// Applied to Vector3::one() it yields the factors Bullet expects, 0 for frozen and 1 for free.
Vector3 Masked(Vector3 v, RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    if (HasFlag(c, rotation ? RC::FreezeRotationX : RC::FreezePositionX)) v.x = 0;
    if (HasFlag(c, rotation ? RC::FreezeRotationY : RC::FreezePositionY)) v.y = 0;
    if (HasFlag(c, rotation ? RC::FreezeRotationZ : RC::FreezePositionZ)) v.z = 0;
    return v;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // Still needed after OnDisable has run or not: Remove clears _proxy, so this happens at most
    // once.
    if (_proxy) _proxy->world->Remove(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->bullet().Add(this);
}

void Rigidbody::OnDisable() {
    if (_proxy) _proxy->world->Remove(this);
}

void Rigidbody::setMass(float mass) {
    // Bullet takes a mass of zero to mean a static body, hence the tiny lower bound.
    _mass = std::max(mass, 1e-7f);
    if (_proxy) _proxy->world->Rebuild(this);
}

void Rigidbody::setIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    if (_proxy) _proxy->world->Rebuild(this);
}

void Rigidbody::setUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    if (_proxy) _proxy->world->Rebuild(this);
}

void Rigidbody::setDrag(float drag) {
    _drag = std::max(0.0f, drag);
}

void Rigidbody::setAngularDrag(float angularDrag) {
    _angularDrag = std::max(0.0f, angularDrag);
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    if (btRigidBody* body = Live(_proxy)) {
        body->setLinearFactor(ToBt(Masked(Vector3::one(), constraints, false)));
        body->setAngularFactor(ToBt(Masked(Vector3::one(), constraints, true)));
        // The factors only scale later changes, so speed already present along a newly frozen axis
        // is removed here.
        body->setLinearVelocity(ToBt(Masked(FromBt(body->getLinearVelocity()), constraints, false)));
        body->setAngularVelocity(ToBt(Masked(FromBt(body->getAngularVelocity()), constraints, true)));
        // A body released from its freeze must not stay asleep where it was held.
        if (!_isKinematic) body->activate(true);
    }
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* body = Live(_proxy);
    return body ? FromBt(body->getLinearVelocity()) : _velocity;
}

void Rigidbody::setVelocity(Vector3 velocity) {
    velocity = Masked(velocity, _constraints, false);
    if (btRigidBody* body = Live(_proxy)) {
        // A kinematic body's velocity comes from its moves, so a value set by hand is dropped.
        if (_isKinematic) return;
        body->setLinearVelocity(ToBt(velocity));
        // Setting zero does not wake a sleeping body.
        if (velocity.sqrMagnitude() > 0) body->activate(true);
    } else {
        _velocity = velocity;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* body = Live(_proxy);
    return body ? FromBt(body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::setAngularVelocity(Vector3 angularVelocity) {
    angularVelocity = Masked(angularVelocity, _constraints, true);
    if (btRigidBody* body = Live(_proxy)) {
        if (_isKinematic) return;
        body->setAngularVelocity(ToBt(angularVelocity));
        if (angularVelocity.sqrMagnitude() > 0) body->activate(true);
    } else {
        _angularVelocity = angularVelocity;
    }
}

Vector3 Rigidbody::position() const {
    btRigidBody* body = Live(_proxy);
    return body ? FromBt(body->getWorldTransform().getOrigin()) : transform()->position();
}

void Rigidbody::setPosition(Vector3 position) {
    transform()->setPosition(position);
    // Without this the teleport would reach Bullet only at the next step's sync.
    if (Live(_proxy)) _proxy->world->SyncBody(*_proxy);
}

Quaternion Rigidbody::rotation() const {
    btRigidBody* body = Live(_proxy);
    return body ? FromBt(body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::setRotation(Quaternion rotation) {
    transform()->setRotation(rotation);
    if (Live(_proxy)) _proxy->world->SyncBody(*_proxy);
}

void Rigidbody::MovePosition(Vector3 position) {
    // Only the last target set before a step counts; PrepareBody applies and clears it.
    _movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    _moveRotation = rotation;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            // Stored as a force so that Bullet's division by mass gives the acceleration back: 3
            // at mass 2 is stored as 6.
            _force += force * _mass;
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on mass 2 adds 5 to the velocity at once.
            setVelocity(velocity() + force / _mass);
            break;
        case ForceMode::VelocityChange:
            setVelocity(velocity() + force);
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            break;
        case ForceMode::Acceleration:
            // Kept apart from _torque because turning it into a torque would need the inertia
            // tensor; PrepareBody adds it times dt to the angular velocity.
            _angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            if (btRigidBody* body = Live(_proxy)) {
                body->applyTorqueImpulse(ToBt(torque));
                body->activate(true);
            } else {
                // Without a live body there is no inertia tensor, so the mass takes its place.
                setAngularVelocity(angularVelocity() + torque / _mass);
            }
            break;
        case ForceMode::VelocityChange:
            setAngularVelocity(angularVelocity() + torque);
            break;
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Live(_proxy)) body->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* body = Live(_proxy);
    // Kinematic bodies are kept awake by ApplyBodySettings.
    if (!body || _isKinematic) return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = Live(_proxy);
    return body && !body->isActive();
}

}  // namespace Engine
