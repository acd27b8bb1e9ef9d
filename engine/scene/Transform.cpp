/*
 * Keeps a tree of local poses and derives world poses from them on demand. World setters convert
 * their value into the parent's space and end in a local setter, which marks this transform and
 * its subtree dirty and tells followers. World position, rotation and matrix reads go through
 * Recompute, which refreshes the cache from the parent chain. Changes of parent go through
 * WorldState, while sibling order is edited here in the parent's or scene's own list.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/scene/internal/WorldState.h"

namespace Engine {

void Transform::MarkDirty() {
    // Set before the early return, so a reader who cleared the flag without reading the pose still
    // sees the next change.
    hasChanged = true;
    if (_dirty) return;  // a dirty transform's children are dirty already
    _dirty = true;
    TellFollowers();  // once until the pose is read again
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::TellFollowers() {
    for (TransformFollower* f : _followers) f->FollowedTransformChanged(*this);
}

// Keeps a raw pointer, so a follower must be removed before it is destroyed.
void Transform::AddFollower(TransformFollower* follower) {
    if (follower && std::find(_followers.begin(), _followers.end(), follower) == _followers.end())
        _followers.push_back(follower);
}

void Transform::RemoveFollower(TransformFollower* follower) {
    std::erase(_followers, follower);
}

// Reading the parent's matrix and rotation cleans the parent first, so cleaning runs from the root
// down and a clean transform has no dirty parent. MarkDirty's early return depends on this.
void Transform::Recompute() const {
    if (!_dirty) return;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        _localToWorld = _parent->localToWorldMatrix() * local;
        _worldRotation = (_parent->rotation() * _localRotation).normalized();
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

// The reference is to the cache, which a later change and read overwrite; copy it to keep an old
// pose.
const Matrix4x4& Transform::localToWorldMatrix() const {
    Recompute();
    return _localToWorld;
}

void Transform::setLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::setLocalRotation(Quaternion q) {
    // Kept at unit length so that products of rotations down the tree stay rotations.
    _localRotation = q.normalized();
    MarkDirty();
}
void Transform::setLocalScale(Vector3 s) {
    _localScale = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    // Elements 12 to 14 hold the translation.
    return {m.m[12], m.m[13], m.m[14]};
}

void Transform::setPosition(Vector3 p) {
    setLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Recompute();
    return _worldRotation;
}

void Transform::setRotation(Quaternion q) {
    // Undoes the parent * local product in Recompute, so reading rotation() back gives q.
    setLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

// Followers hear of the position step before the rotation is set. The second step is silent for
// them unless someone read the pose in between.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

// Multiplies local scales axis by axis and ignores rotations, so under a turned, unevenly scaled
// parent it can differ from what the matrix does.
Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (Transform* t = _parent; t; t = t->_parent) s = Vector3::Scale(s, t->_localScale);
    return s;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undo translation, rotation and scale without a full matrix inverse.
    Vector3 local = p;
    // The recursion reaches the root first, then each level undoes its own pose on the way back.
    // With no parent or rotation, position (1,0,0) and scale 2, the point (5,0,0) becomes (2,0,0).
    if (_parent) local = _parent->InverseTransformPoint(p);
    local = Quaternion::Inverse(_localRotation) * (local - _localPosition);
    // An axis scaled to zero has no inverse; 0 is returned for it instead of infinity.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(local.x, _localScale.x), safeDiv(local.y, _localScale.y),
            safeDiv(local.z, _localScale.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
    // In Self space the delta is turned but not scaled, so its length is in world units.
    setPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world's.
    if (space == Space::Self)
        setLocalRotation(_localRotation * q);
    else
        setRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self)
        setLocalRotation(_localRotation * q);
    else
        setRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point, then adds it back: from (3,0,0), half a turn about the y
    // axis through (1,0,0) takes the offset (2,0,0) to (-2,0,0) and lands on (-1,0,0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    // Squared length, so targets nearer than 1e-6 units give no usable direction and leave the
    // rotation alone.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    // The world pose must be read before Reparent, while the old parent still defines it.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    if (WorldState* world = WorldState::Current()) world->Reparent(this, parent);
    if (worldPositionStays) {
        setPosition(p);
        setRotation(r);
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
        // Finds the local scale that restores the old world scale: 6 under a parent of 2 gives 3.
        // A zero parent axis keeps the world value, as nothing could restore it.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        setLocalScale({safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)});
    }
    // Needed when the world pose is not kept: no setter has run, yet the same local values now
    // mean another world pose.
    MarkDirty();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : _children)
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

std::vector<Transform*>& Transform::Siblings() const {
    if (_parent) return _parent->_children;
    return gameObject()->scene()->_roots;
}

int Transform::GetSiblingIndex() const {
    auto& s = Siblings();
    // A transform missing from the list yields the list's size.
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& s = Siblings();
    auto it = std::find(s.begin(), s.end(), this);
    if (it == s.end()) return;
    s.erase(it);
    // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Clamping
    // lets SetAsLastSibling pass a huge index.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, const_cast<Transform*>(this));
    if (WorldState* world = WorldState::Current()) world->MarkSearchDirty();
}

void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

}  // namespace Engine
