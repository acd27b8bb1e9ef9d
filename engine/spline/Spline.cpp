#include "engine/spline/Spline.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Prefab Spline::Template(const std::string& name) {
    return Prefab(name, [name](Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<Spline>();
        return go;
    });
}

namespace {

// Chord steps per control point when the length has to be measured in world space.
constexpr int kWorldSamplesPerPoint = 32;

// The common scale of a transform that scales evenly (any rotation and translation), or a negative
// value when it stretches some directions more than others.
float EvenScale(const Matrix4x4& m) {
    Vector3 x{m.At(0, 0), m.At(1, 0), m.At(2, 0)};
    Vector3 y{m.At(0, 1), m.At(1, 1), m.At(2, 1)};
    Vector3 z{m.At(0, 2), m.At(1, 2), m.At(2, 2)};
    float sx = x.magnitude(), sy = y.magnitude(), sz = z.magnitude();
    float largest = std::max({sx, sy, sz});
    float slack = 1e-4f * largest * largest;
    bool even = std::fabs(sx - sy) <= 1e-4f * largest && std::fabs(sx - sz) <= 1e-4f * largest;
    bool square = std::fabs(Vector3::Dot(x, y)) <= slack && std::fabs(Vector3::Dot(y, z)) <= slack &&
                  std::fabs(Vector3::Dot(z, x)) <= slack;
    return even && square ? sx : -1.0f;
}

}  // namespace

void Spline::SetControlPoint(int index, Vector3 point, Space space) {
    const Transform* t = transform();
    if (space == Space::World && t) point = t->InverseTransformPoint(point);
    _curve.SetControlPoint(index, point);
}

Vector3 Spline::GetPositionAtFraction(float fraction) const {
    const Transform* t = transform();
    Vector3 local = _curve.GetPoint(fraction);
    return t ? t->TransformPoint(local) : local;
}

float Spline::Length() const {
    const Transform* t = transform();
    if (!t) return _curve.Length();
    const Matrix4x4& m = t->localToWorldMatrix();
    float scale = EvenScale(m);
    if (scale >= 0.0f) return _curve.Length() * scale;

    // An uneven scale stretches some directions more than others: measure the world curve itself.
    const int steps = kWorldSamplesPerPoint * std::max(1, _curve.PointCount() - 1);
    double length = 0.0;
    Vector3 previous = m.MultiplyPoint3x4(_curve.GetPoint(0.0f));
    for (int i = 1; i <= steps; ++i) {
        Vector3 p = m.MultiplyPoint3x4(_curve.GetPoint(static_cast<float>(i) / static_cast<float>(steps)));
        length += Vector3::Distance(previous, p);
        previous = p;
    }
    return static_cast<float>(length);
}

}  // namespace Engine
