#pragma once

#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody;
struct ColliderProxy;

// A shape that takes part in physics while it is enabled on an active object. Without a rigid body on
// its own object it belongs to the nearest rigid body above it; with none at all it is static. The
// shape follows its transform (position, rotation and scale: boxes and hulls stretch per axis, a sphere
// takes the largest axis, a capsule the largest across its length).
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void setIsTrigger(bool isTrigger);
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape.
    Bounds bounds() const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    // Subclasses call this when their shape changes, and their Fields tables once the fields are
    // written, so values read or copied straight into them reach the physics world.
    void ShapeChanged();

private:
    friend struct BulletWorld;
    ColliderProxy* _proxy = nullptr;
    bool _isTrigger = false;
};

class SphereCollider final : public Collider {
public:
    Vector3 center() const { return _center; }
    void setCenter(Vector3 center);
    float radius() const { return _radius; }
    void setRadius(float radius);

    // Scene data; what is left out keeps its value below.
    template <typename V>
    void Fields(V& v) {
        v.Optional("center", _center, -100, 100);
        v.Optional("radius", _radius, 0.01, 100);
        ShapeChanged();
    }

private:
    Vector3 _center;
    float _radius = 0.5f;
};

class BoxCollider final : public Collider {
public:
    Vector3 center() const { return _center; }
    void setCenter(Vector3 center);
    Vector3 size() const { return _size; }
    void setSize(Vector3 size);

    // Scene data; what is left out keeps its value below.
    template <typename V>
    void Fields(V& v) {
        v.Optional("center", _center, -100, 100);
        v.Optional("size", _size, 0.001, 1e4);
        ShapeChanged();
    }

private:
    Vector3 _center;
    Vector3 _size = Vector3::one();
};

// A capsule along one local axis (0 = x, 1 = y, 2 = z); height includes both caps.
class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return _center; }
    void setCenter(Vector3 center);
    float radius() const { return _radius; }
    void setRadius(float radius);
    float height() const { return _height; }
    void setHeight(float height);
    int direction() const { return _direction; }
    void setDirection(int axis);

    // Scene data; what is left out keeps its value below.
    template <typename V>
    void Fields(V& v) {
        v.Optional("center", _center, -100, 100);
        v.Optional("radius", _radius, 0.01, 100);
        v.Optional("height", _height, 0.01, 100);
        v.Optional("direction", _direction, 0, 2);
        ShapeChanged();
    }

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

// The convex hull of a set of local points (for instance a mesh's vertices).
class MeshCollider final : public Collider {
public:
    const std::vector<Vector3>& points() const { return _points; }
    void setPoints(std::vector<Vector3> points);

private:
    std::vector<Vector3> _points;
};

}  // namespace Engine
