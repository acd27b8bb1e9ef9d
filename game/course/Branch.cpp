/*
 * Builds one stretch of the course as a curved spline taken from a pool, then answers where a
 * given distance or z lies on it. Initialize must come before Build, which needs the pool and
 * settings. Build picks a randomly shifted end point and spreads control points towards it. The
 * queries walk the list of splines by length, and the z lookup searches over those length queries.
 * If the pool gives no spline, the branch keeps its end points but the position queries find
 * nothing.
 */
#include "game/course/Branch.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/Spline.h"
#include "framework/pools/Pool.h"

namespace Vantora {

using Engine::Vector3;

Branch::Branch(AppCore::Pool* splinePool, const SplineSettings& splineSettings, float length,
               Vector3 startPosition, Vector3 direction, float ratioToMaxLength) {
    Initialize(splinePool, splineSettings);
    Build(length, startPosition, direction, ratioToMaxLength);
}

void Branch::Initialize(AppCore::Pool* splinePool, const SplineSettings& splineSettings) {
    _splinePool.Reset(splinePool);
    _splineSettings = splineSettings;
    _splines.clear();
}

Vector3 Branch::RandomOffset() const {
    Vector3 lo = _splineSettings.MinSinePointsOffset(), hi = _splineSettings.MaxSinePointsOffset();
    // Drawn x, then y, then z, so a seed gives the same course everywhere.
    float x = Engine::Random::Range(lo.x, hi.x);
    float y = Engine::Random::Range(lo.y, hi.y);
    float z = Engine::Random::Range(lo.z, hi.z);
    return {x, y, z};
}

void Branch::Build(float length, Vector3 startPoint, Vector3 direction, float ratioToMaxLength) {
    Vector3 dir = direction.normalized();
    // The random shift moves the end, so the distance from StartPoint to EndPoint can differ from
    // Length, which keeps the requested value.
    Vector3 endPoint = startPoint + dir * length + RandomOffset();
    if (Engine::Spline* spline = CreateSpline(startPoint, endPoint, length, ratioToMaxLength))
        _splines.emplace_back(spline);
    StartPoint = startPoint;
    EndPoint = endPoint;
    Length = length;
}

Engine::Spline* Branch::CreateSpline(Vector3 startPoint, Vector3 endPoint, float splineLength,
                                     float ratioToMaxLength) {
    AppCore::Pool* pool = _splinePool.get();
    Engine::GameObject* item = pool ? pool->Get() : nullptr;
    Engine::Spline* spline = item ? item->GetComponent<Engine::Spline>() : nullptr;
    if (!spline) {
        Engine::Debug::LogError("Vantora: the spline pool gave no spline; the path is empty");
        return nullptr;
    }
    // The curve begins a little ahead of the start point along world z, whatever the branch's
    // direction. PositionFromStart bridges that gap.
    Vector3 first = startPoint + Vector3::forward() * _splineSettings.MinSinePointsDistance_Z();
    AddCurvature(spline, splineLength, first, endPoint, ratioToMaxLength);
    return spline;
}

void Branch::AddCurvature(Engine::Spline* spline, float splineLength, Vector3 startPoint, Vector3 endPoint,
                          float ratioToMaxLength) {
    const float L = splineLength;
    IntPair sine = _splineSettings.SineMaxValues();
    float ratio = Engine::Mathf::Clamp01(ratioToMaxLength);
    // The ratio raises the upper limit of the draw: between 2 and 7, a ratio of 0.5 gives 4.5, cut
    // to 4.
    int maxRate = static_cast<int>(
        Engine::Mathf::LerpUnclamped(static_cast<float>(sine.x), static_cast<float>(sine.y), ratio));
    int rate = Engine::Random::Range(_splineSettings.MinSineRate(), maxRate);
    float spacing = L / static_cast<float>(rate + 1);
    // Keeps points from crowding on short branches. With L 100 and rate 4 the spacing is 20 and n
    // is 5; a minimum of 30 raises the spacing to 30 and lowers n to 3.
    spacing = std::max(spacing, _splineSettings.MinSinePointsDistance_Z());
    int n = static_cast<int>(L / spacing);

    Vector3 p = startPoint;
    if (n > 0) {
        float step = L / static_cast<float>(n);
        float acc = 0;
        // Each pass places the point worked out by the pass before, so point 0 is exactly
        // startPoint. The last pass's result is not placed, as index n belongs to endPoint.
        for (int i = 0; i < n; ++i) {
            spline->SetControlPoint(i, p, Engine::Space::World);
            float f = Engine::Random::Range(_splineSettings.MinDistancePercentOffset_Z(),
                                            _splineSettings.MaxDistancePercentOffset_Z());
            // Progress adds up in random portions of a step: with L 100, n 4 and f 0.8, the first
            // portion is 20, so u is 0.2.
            acc += step * f;
            float u = acc / L;
            Vector3 next = Vector3::Lerp(startPoint, endPoint, u) + RandomOffset();
            if (u == 1.0f) break;
            p = next;
        }
    }
    spline->SetControlPoint(n, endPoint, Engine::Space::World);
    spline->Rebuild();
}

Engine::Spline* Branch::GetSpline(int index) const {
    if (index < 0 || index >= SplinesAmount()) return nullptr;
    return _splines[static_cast<size_t>(index)].get();
}

// Null for the last spline or one not in this branch. Comparing i + 1 with the size avoids the
// wraparound that size() - 1 would give on an empty list.
Engine::Spline* Branch::GetNextSpline(const Engine::Spline* spline) const {
    for (size_t i = 0; i + 1 < _splines.size(); ++i)
        if (_splines[i].get() == spline) return _splines[i + 1].get();
    return nullptr;
}

float Branch::SplinesLength() const {
    float total = 0;
    for (const auto& s : _splines)
        if (s) total += s->Length();
    return total;
}

// Takes whole splines off the length until the rest fits in one. With splines of 30 and 20, a
// length of 40 lands 10 into the second, at fraction 0.5. A negative length gives the first
// spline's start, one past the total gives nothing.
std::optional<Vector3> Branch::EvaluatePosition(float length) const {
    if (SplinesLength() < length) return std::nullopt;
    for (const auto& ref : _splines) {
        Engine::Spline* s = ref.get();
        if (!s) continue;
        float a = s->Length();
        if (length > a) {
            length -= a;
            continue;
        }
        float fraction = a > 0 ? length / a : 0.0f;
        return s->GetPositionAtFraction(Engine::Mathf::Clamp01(fraction));
    }
    return std::nullopt;
}

// Distance counts from StartPoint, so the straight lead-in is used up first. With a lead-in of 5,
// distance 3 lies three fifths along it and distance 12 lies 7 along the splines.
std::optional<Vector3> Branch::PositionFromStart(float distance) const {
    Engine::Spline* first = GetSpline(0);
    if (!first) return std::nullopt;
    Vector3 splineStart = first->GetPositionAtFraction(0);
    Vector3 leadIn = splineStart - StartPoint;
    float lead = leadIn.magnitude();
    if (distance <= lead) return lead > 0 ? StartPoint + leadIn * (distance / lead) : StartPoint;
    return EvaluatePosition(distance - lead);
}

// Finds the point by bisection, which relies on z growing along the branch. A z before the first
// spline keeps that spline's starting x and y.
std::optional<Engine::Vector3> Branch::PointAtZ(float z) const {
    float length = SplinesLength();
    std::optional<Engine::Vector3> first = EvaluatePosition(0.0f);
    std::optional<Engine::Vector3> last = EvaluatePosition(length);
    if (!first || !last || z > last->z) return std::nullopt;
    if (z <= first->z) return Engine::Vector3(first->x, first->y, z);
    float lo = 0.0f, hi = length;
    // Each pass halves the interval, so a length of 100 takes 14 passes to get under 0.01; the cap
    // of 40 guarantees an end.
    for (int i = 0; i < 40 && hi - lo > 0.01f; ++i) {
        float mid = 0.5f * (lo + hi);
        // Dereferenced without a check because mid stays between 0 and the total length.
        if (EvaluatePosition(mid)->z < z)
            lo = mid;
        else
            hi = mid;
    }
    return EvaluatePosition(0.5f * (lo + hi));
}

}  // namespace Vantora
