/*
 * Supplies plane and frustum tests built on signed distances. A frustum is cut from a matrix into
 * six inward planes, and a point or box is rejected at the first plane it lies wholly outside.
 */
#include "engine/render/Geometry.h"

#include <cmath>

namespace Engine {

Plane::Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.normalized()) {
    distance = -Vector3::Dot(normal, inPoint);
}

Plane::Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction, normal);
    float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    // With normal up, distance 0 and a ray from y 5 straight down, toPlane is -5 and along -1, so
    // enter is 5.
    enter = toPlane / along;
    return enter > 0.0f;
}

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A visible point has -w <= x <= w, and likewise for y and z, so each plane is the w row plus
    // or minus another row, in Side order.
    Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        Vector3 n = raw[i].xyz();
        float len = n.magnitude();
        f.planes[i].normal = len > 0.0f ? n / len : n;
        f.planes[i].distance = len > 0.0f ? raw[i].w / len : raw[i].w;
    }
    return f;
}

bool Frustum::Contains(Vector3 p) const {
    for (const Plane& plane : planes)
        if (plane.GetDistanceToPoint(p) < 0.0f) return false;
    return true;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Plane& plane : planes) {
        const Vector3& n = plane.normal;
        // The box's half-size projected onto the normal: how far its nearest corner reaches past
        // the centre towards the inside.
        float reach =
            b.extents.x * std::fabs(n.x) + b.extents.y * std::fabs(n.y) + b.extents.z * std::fabs(n.z);
        if (plane.GetDistanceToPoint(b.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
