#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

namespace Engine {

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
