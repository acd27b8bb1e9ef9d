#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace Engine {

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

}  // namespace Engine
