#pragma once

#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class Space { World, Self };

class Transform;

// Hears when a followed transform's world pose may have moved (its own change, a parent's, a new
// parent) or its object's layer or own active flag changed. A pose change is told once until the
// pose is read again (by anyone), so a follower that keeps a pose reads it afresh after being told.
// Being told must not add or remove followers.
class TransformFollower {
public:
    virtual void FollowedTransformChanged(Transform& transform) = 0;

protected:
    ~TransformFollower() = default;
};

// Position, rotation and scale in a hierarchy. World values are cached and recomputed lazily
// after a change to this transform or any parent.
class Transform final : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return _localPosition; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return _localScale; }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return _parent; }
    // Keeps the world pose by default, like moving a node in an editor.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children[static_cast<size_t>(index)]; }
    // Direct child of this name, or nullptr.
    Transform* Find(const std::string& name) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void DetachChildren();

    // Set on every change of the world pose; whoever reads it clears it.
    bool hasChanged = true;
    // Following twice counts once.
    void AddFollower(TransformFollower* follower);
    void RemoveFollower(TransformFollower* follower);

private:
    friend class WorldState;
    friend class GameObject;
    void MarkDirty();
    void TellFollowers();
    void Recompute() const;
    std::vector<Transform*>& Siblings() const;

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::vector<TransformFollower*> _followers;

    mutable bool _dirty = true;
    mutable Matrix4x4 _localToWorld;
    mutable Quaternion _worldRotation;
};

}  // namespace Engine
