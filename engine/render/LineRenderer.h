#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace Engine {

// A strip through a list of points, turned to face the camera; width and colour blend from the
// start to the end. Draws with an unlit material unless given another.
class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin.
    void setPositionCount(int count);
    // Out-of-range indices are ignored (set) or read as zero (get).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& positions() const { return _positions; }

    float startWidth() const { return _startWidth; }
    void setStartWidth(float width) { _startWidth = width; }
    float endWidth() const { return _endWidth; }
    void setEndWidth(float width) { _endWidth = width; }
    // Setting the start or end colour makes the gradient a two-key blend between them.
    Color startColor() const { return _colorGradient.Evaluate(0.0f); }
    void setStartColor(Color color);
    Color endColor() const { return _colorGradient.Evaluate(1.0f); }
    void setEndColor(Color color);
    const Gradient& colorGradient() const { return _colorGradient; }
    void setColorGradient(Gradient gradient) { _colorGradient = std::move(gradient); }
    // Points in world space (default) or in the object's space.
    bool useWorldSpace() const { return _useWorldSpace; }
    void setUseWorldSpace(bool world) { _useWorldSpace = world; }

    // Point `index` in world space.
    Vector3 WorldPosition(int index) const;
    Bounds bounds() const override;

protected:
    MaterialKind defaultMaterialKind() const override { return MaterialKind::Unlit; }

private:
    std::vector<Vector3> _positions;
    float _startWidth = 1.0f, _endWidth = 1.0f;
    Gradient _colorGradient;
    bool _useWorldSpace = true;
};

}  // namespace Engine
