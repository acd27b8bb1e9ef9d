#pragma once

#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"
#include "game/course/SplineSettings.h"

namespace Engine {
class Spline;
}
namespace AppCore {
class Pool;
}

namespace Vantora {

// One level path: its splines (always one here), built from the bend settings.
class Branch {
public:
    Branch(AppCore::Pool* splinePool, const SplineSettings& splineSettings, float length,
           Engine::Vector3 startPosition, Engine::Vector3 direction, float ratioToMaxLength);

    void Initialize(AppCore::Pool* splinePool, const SplineSettings& splineSettings);
    void Build(float length, Engine::Vector3 startPoint, Engine::Vector3 direction, float ratioToMaxLength);
    Engine::Spline* CreateSpline(Engine::Vector3 startPoint, Engine::Vector3 endPoint, float splineLength,
                                 float ratioToMaxLength);
    void AddCurvature(Engine::Spline* spline, float splineLength, Engine::Vector3 startPoint,
                      Engine::Vector3 endPoint, float ratioToMaxLength);

    Engine::Spline* GetSpline(int index) const;
    Engine::Spline* GetNextSpline(const Engine::Spline* spline) const;
    int SplinesAmount() const { return static_cast<int>(_splines.size()); }
    // Measured anew at each call.
    float SplinesLength() const;
    // The point `length` units along the path, or none beyond its end.
    std::optional<Engine::Vector3> EvaluatePosition(float length) const;
    // The point `distance` units along the course from StartPoint: the splines begin some way ahead
    // of it, so the straight lead-in to their first point counts too. None beyond the end.
    std::optional<Engine::Vector3> PositionFromStart(float distance) const;
    // The point of the path at depth `z` (it runs forward, so z grows along it). Its first point
    // lies ahead of the level's start, so a distance flown along z is not one along the path; before
    // that point the start's line is used. None beyond the path's end.
    std::optional<Engine::Vector3> PointAtZ(float z) const;

    Engine::Vector3 StartPoint;
    Engine::Vector3 EndPoint;
    float Length = 0;

private:
    Engine::Vector3 RandomOffset() const;

    std::vector<Engine::Ref<Engine::Spline>> _splines;
    SplineSettings _splineSettings;
    Engine::Ref<AppCore::Pool> _splinePool;
};

}  // namespace Vantora
