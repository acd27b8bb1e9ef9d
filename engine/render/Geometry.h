#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace Engine {

// A half-line; the direction is kept normalised.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance == 0; the normal side is the positive one.
struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint);
    Plane(Vector3 inNormal, float d);

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    // Distance along the ray to the plane; false when the ray is parallel to it or points away.
    bool Raycast(const Ray& ray, float& enter) const;
};

// Axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // The box around this one after an affine transform.
    Bounds Transformed(const Matrix4x4& m) const;
};

// The six planes of a view volume, normals pointing inwards.
struct Frustum {
    enum Side { Left, Right, Bottom, Top, Near, Far };
    Plane planes[6];

    // From an OpenGL-style projection * view matrix.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    bool Contains(Vector3 point) const;
    // False only when the box lies wholly outside one plane (conservative near the corners).
    bool Intersects(const Bounds& bounds) const;
};

}  // namespace Engine
