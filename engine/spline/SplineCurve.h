#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace Engine {

// A smooth curve through every control point, evaluated by fraction of its arc length.
//
// The curve is a centripetal Catmull-Rom spline (no cusps or loops inside a segment, even with
// uneven spacing); the end tangents come from reflecting the neighbour of each end point.
// Editing points does not touch the built curve: GetPoint, GetTangent and Length keep answering
// for the curve as of the last Rebuild() until Rebuild() is called again.
class SplineCurve {
public:
    // Setting an index at or past the end extends the list; any gap is filled with the previous
    // last point (or with `point` itself when the list was empty). Negative indices are refused.
    void SetControlPoint(int index, Vector3 point);
    // Zero (and an error in the log) for an index out of range.
    Vector3 GetControlPoint(int index) const;
    int PointCount() const { return static_cast<int>(_points.size()); }
    // Back to an empty curve: removes the points and the built curve at once.
    void Clear();

    // Builds the curve and its arc-length table from the current points.
    void Rebuild();

    // The point at `fraction` of the arc length, fraction clamped to [0, 1]. One point: that
    // point; none: zero.
    Vector3 GetPoint(float fraction) const;
    // Unit direction of travel at `fraction`; zero when the curve has no length.
    Vector3 GetTangent(float fraction) const;
    float Length() const { return _length; }

private:
    // One piece between two consecutive distinct points, in Hermite form over u in [0, 1].
    struct Segment {
        Vector3 start, end, startTangent, endTangent;
        Vector3 Position(float u) const;
        Vector3 Velocity(float u) const;  // d Position / du
        float LengthBetween(float u0, float u1) const;
    };
    struct Location {
        int segment;
        float u;
    };
    Location Locate(float fraction) const;

    std::vector<Vector3> _points;

    // The built curve.
    std::vector<Segment> _segments;
    // Arc length from the start to each of the evenly spaced u samples of every segment; the
    // first entry is 0 and the last is _length.
    std::vector<float> _arcLengths;
    Vector3 _singlePoint;
    float _length = 0.0f;
};

}  // namespace Engine
