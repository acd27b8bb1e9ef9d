#pragma once

#include <string>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineCurve.h"

namespace Engine {

// A curve carried by a scene object. Its control points live in the object's local space, so
// moving the object moves the curve with it; positions and length are answered in world space.
// As with SplineCurve, point changes reach the curve only at Rebuild().
class Spline : public Component {
public:
    // A template whose copies are an empty object carrying a spline, e.g. for a pool of paths.
    static Prefab Template(const std::string& name = "Spline");

    // Setting an index at or past the end extends the list (gaps take the previous last point).
    // A world point is stored as the local point under the object's current transform.
    void SetControlPoint(int index, Vector3 point, Space space = Space::Self);
    Vector3 GetControlPoint(int index) const { return _curve.GetControlPoint(index); }  // local
    int PointCount() const { return _curve.PointCount(); }

    void Rebuild() { _curve.Rebuild(); }

    // World position at `fraction` (clamped to [0, 1]) of the curve's length. The fraction runs in
    // step with world distance unless the object is scaled unevenly, when it follows local distance.
    Vector3 GetPositionAtFraction(float fraction) const;
    // Full length in world units.
    float Length() const;

    // The curve in local space.
    const SplineCurve& curve() const { return _curve; }

private:
    SplineCurve _curve;
};

}  // namespace Engine
