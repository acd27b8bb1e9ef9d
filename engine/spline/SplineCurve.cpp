#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Samples of the arc-length table per segment. Each sample interval is measured by quadrature, so
// the table holds the true length to float precision; the count bounds how much the speed can vary
// inside one interval, which the lookup then corrects for.
constexpr int kSamplesPerSegment = 32;

// Points closer than this to their predecessor add no segment (a zero chord has no direction).
constexpr float kMinPointSpacing = 1e-5f;

}  // namespace

Vector3 SplineCurve::Segment::Position(float u) const {
    float u2 = u * u, u3 = u2 * u;
    return start * (2 * u3 - 3 * u2 + 1) + startTangent * (u3 - 2 * u2 + u) + end * (-2 * u3 + 3 * u2) +
           endTangent * (u3 - u2);
}

Vector3 SplineCurve::Segment::Velocity(float u) const {
    float u2 = u * u;
    return start * (6 * u2 - 6 * u) + startTangent * (3 * u2 - 4 * u + 1) + end * (-6 * u2 + 6 * u) +
           endTangent * (3 * u2 - 2 * u);
}

float SplineCurve::Segment::LengthBetween(float u0, float u1) const {
    // Three-point Gauss-Legendre rule: on a stretch this short the speed is smooth enough for it to
    // be exact to float precision.
    constexpr float kOffset = 0.38729833f;  // sqrt(3/5) / 2
    float mid = 0.5f * (u0 + u1), width = u1 - u0;
    return width * (5.0f / 18.0f * Velocity(mid - kOffset * width).magnitude() +
                    8.0f / 18.0f * Velocity(mid).magnitude() +
                    5.0f / 18.0f * Velocity(mid + kOffset * width).magnitude());
}

void SplineCurve::SetControlPoint(int index, Vector3 point) {
    if (index < 0) {
        Debug::LogError("SplineCurve: control point index " + std::to_string(index) + " is negative");
        return;
    }
    if (index >= PointCount()) {
        Vector3 fill = _points.empty() ? point : _points.back();
        _points.resize(static_cast<size_t>(index) + 1, fill);
    }
    _points[static_cast<size_t>(index)] = point;
}

Vector3 SplineCurve::GetControlPoint(int index) const {
    if (index < 0 || index >= PointCount()) {
        Debug::LogError("SplineCurve: no control point " + std::to_string(index) + " (count " +
                        std::to_string(PointCount()) + ")");
        return Vector3::zero();
    }
    return _points[static_cast<size_t>(index)];
}

void SplineCurve::Clear() {
    *this = SplineCurve{};
}

void SplineCurve::Rebuild() {
    std::vector<Vector3> distinct;
    distinct.reserve(_points.size());
    for (Vector3 p : _points) {
        if (distinct.empty() || Vector3::Distance(distinct.back(), p) > kMinPointSpacing)
            distinct.push_back(p);
    }

    _segments.clear();
    _arcLengths.clear();
    _length = 0.0f;
    _singlePoint = distinct.empty() ? Vector3::zero() : distinct.front();
    if (distinct.size() < 2) return;

    const size_t n = distinct.size();
    _segments.reserve(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        Vector3 p1 = distinct[i], p2 = distinct[i + 1];
        // Beyond the ends, mirror the neighbour through the end point: the curve leaves the first
        // point (and reaches the last) heading along its chord.
        Vector3 p0 = i > 0 ? distinct[i - 1] : p1 * 2.0f - p2;
        Vector3 p3 = i + 2 < n ? distinct[i + 2] : p2 * 2.0f - p1;

        // Centripetal knot spacing (square root of the chord lengths), as Hermite tangents over u.
        float t01 = std::sqrt(Vector3::Distance(p0, p1));
        float t12 = std::sqrt(Vector3::Distance(p1, p2));
        float t23 = std::sqrt(Vector3::Distance(p2, p3));
        Vector3 m1 = (p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12;
        Vector3 m2 = (p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23;
        _segments.push_back({p1, p2, m1 * t12, m2 * t12});
    }

    _arcLengths.reserve(_segments.size() * kSamplesPerSegment + 1);
    _arcLengths.push_back(0.0f);
    double total = 0.0;  // a float sum would drift over a long path
    for (const Segment& s : _segments) {
        for (int k = 0; k < kSamplesPerSegment; ++k) {
            total += s.LengthBetween(static_cast<float>(k) / kSamplesPerSegment,
                                     static_cast<float>(k + 1) / kSamplesPerSegment);
            _arcLengths.push_back(static_cast<float>(total));
        }
    }
    _length = _arcLengths.back();
}

SplineCurve::Location SplineCurve::Locate(float fraction) const {
    // NaN goes to the start along with everything below 0.
    fraction = fraction >= 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    const float distance = fraction * _length;

    const int intervals = static_cast<int>(_arcLengths.size()) - 1;
    auto above = std::upper_bound(_arcLengths.begin(), _arcLengths.end(), distance);
    const int j = std::clamp(static_cast<int>(above - _arcLengths.begin()) - 1, 0, intervals - 1);

    const Segment& s = _segments[j / kSamplesPerSegment];
    const float u0 = static_cast<float>(j % kSamplesPerSegment) / kSamplesPerSegment;
    const float u1 = static_cast<float>(j % kSamplesPerSegment + 1) / kSamplesPerSegment;
    const float a = _arcLengths[j], b = _arcLengths[j + 1];
    const float r = b > a ? std::clamp((distance - a) / (b - a), 0.0f, 1.0f) : 0.0f;
    float u = u0 + (u1 - u0) * r;
    if (r > 0.0f && r < 1.0f) {
        // The speed varies inside an interval, so a straight blend of u is off by up to about 1e-4
        // of the length on sharp bends; one Newton step on the measured length removes most of it.
        float speed = s.Velocity(u).magnitude();
        if (speed > 0.0f) u = std::clamp(u - (s.LengthBetween(u0, u) - (distance - a)) / speed, u0, u1);
    }
    return {j / kSamplesPerSegment, u};
}

Vector3 SplineCurve::GetPoint(float fraction) const {
    if (_segments.empty()) return _singlePoint;
    Location at = Locate(fraction);
    return _segments[at.segment].Position(at.u);
}

Vector3 SplineCurve::GetTangent(float fraction) const {
    if (_segments.empty()) return Vector3::zero();
    Location at = Locate(fraction);
    const Segment& s = _segments[at.segment];
    Vector3 direction = s.Velocity(at.u).normalized();
    return direction == Vector3::zero() ? (s.end - s.start).normalized() : direction;
}

}  // namespace Engine
