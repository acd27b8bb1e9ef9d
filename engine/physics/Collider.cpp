/*
 * Ties colliders to the physics world and answers questions about their body and extent. Setters
 * store a value and call ShapeChanged, which asks for a rebuild only while the collider has a
 * proxy. Queries flush the world first and then read the proxy; without one they fall back to the
 * scene hierarchy and the transform.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Collider::~Collider() {
    if (_proxy) _proxy->world->Remove(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->bullet().Add(this);
}

void Collider::OnDisable() {
    if (_proxy) _proxy->world->Remove(this);
}

void Collider::setIsTrigger(bool isTrigger) {
    // Setting the same value again returns early, which spares a rebuild.
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_proxy) _proxy->world->Rebuild(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!_proxy) return GetComponentInParent<Rigidbody>();
    // Pending changes can alter which body the collider belongs to, so they are applied before the
    // proxy is read.
    _proxy->world->Flush();
    return _proxy->body ? _proxy->body->rigidbody : nullptr;
}

Bounds Collider::bounds() const {
    btVector3 min, max;
    if (_proxy) {
        _proxy->world->Flush();
        // A collider that yields no shape still gets a valid box: zero size, at the object's
        // position.
        if (!_proxy->shape) return Bounds(transform()->position(), Vector3::zero());
        _proxy->shape->getAabb(_proxy->world->PoseOf(*_proxy), min, max);
    } else {
        // Not simulated: the shape where the transform puts it.
        Vector3 center;
        // MakeShape also fills in `center` in local space; TransformPoint below then applies the
        // object's scale, rotation and position to it.
        auto shape = MakeShape(*this, transform()->lossyScale(), center);
        if (!shape) return Bounds(transform()->position(), Vector3::zero());
        shape->getAabb(btTransform(ToBt(transform()->rotation()), ToBt(transform()->TransformPoint(center))),
                       min, max);
    }
    Bounds b;
    b.SetMinMax(FromBt(min), FromBt(max));
    return b;
}

void SphereCollider::setCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::setRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void BoxCollider::setCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::setSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

void CapsuleCollider::setCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    _direction = axis;
    ShapeChanged();
}

void MeshCollider::setPoints(std::vector<Vector3> points) {
    _points = std::move(points);
    ShapeChanged();
}

}  // namespace Engine
