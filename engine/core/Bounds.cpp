/*
 * Grows, tests and transforms boxes stored as centre and half-size. Growing and testing go through
 * the min and max corners, which SetMinMax turns back into the stored form.
 */
#include "engine/core/Bounds.h"

#include <cmath>

namespace Engine {

void Bounds::SetMinMax(Vector3 lo, Vector3 hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    // Boxes must overlap on all three axes; touching faces count.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    Bounds out;
    out.center = m.MultiplyPoint3x4(center);
    // Each new half-extent is the sum of the absolute projections of the old ones.
    for (int row = 0; row < 3; ++row) {
        // Without the absolute values, rotated extents could cancel or turn negative. A quarter
        // turn about z takes (2, 1, 3) to (1, 2, 3).
        out.extents[row] = std::fabs(m.At(row, 0)) * extents.x + std::fabs(m.At(row, 1)) * extents.y +
                           std::fabs(m.At(row, 2)) * extents.z;
    }
    return out;
}

}  // namespace Engine
