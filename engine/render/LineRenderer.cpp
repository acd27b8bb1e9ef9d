/*
 * Stores the points of a line and derives its end colours, world positions and bounds from them.
 * Points are kept as given; WorldPosition applies the transform only in object-space mode.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace Engine {

void LineRenderer::setPositionCount(int count) {
    _positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? _positions[static_cast<size_t>(index)] : Vector3::zero();
}

void LineRenderer::setStartColor(Color color) {
    // Replaces the whole gradient, so keys between the two ends are lost.
    _colorGradient = Gradient::Between(color, endColor());
}

void LineRenderer::setEndColor(Color color) {
    _colorGradient = Gradient::Between(startColor(), color);
}

Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    return _useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (_positions.empty()) return Bounds(transform()->position(), Vector3::zero());
    // Starts at the first point, since an empty default box could pull in the origin.
    Bounds b(WorldPosition(0), Vector3::zero());
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    // The strip reaches sideways beyond its points, so the wider end is added.
    b.Expand(std::max(_startWidth, _endWidth));
    return b;
}

}  // namespace Engine
