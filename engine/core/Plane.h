#pragma once

#include <cmath>
#include <optional>

#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

namespace Engine {

// An infinite plane: the points p with Dot(normal, p) + distance == 0, the normal kept normalised.
struct Plane {
    Vector3 normal{0, 0, -1};
    float distance = 0;

    Plane() = default;
    // Through `point`, facing `inNormal`.
    Plane(Vector3 inNormal, Vector3 point)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(inNormal.normalized(), point)) {}

    // How far along `ray` it meets the plane; none when it runs parallel to it or away from it.
    std::optional<float> Raycast(const Ray& ray) const {
        float along = Vector3::Dot(ray.direction, normal);
        if (std::fabs(along) < 1e-6f) return std::nullopt;
        float enter = -(Vector3::Dot(ray.origin, normal) + distance) / along;
        if (enter < 0) return std::nullopt;
        return enter;
    }
};

}  // namespace Engine
