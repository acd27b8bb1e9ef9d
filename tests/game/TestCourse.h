#pragma once

#include "game/course/CurvedPath.h"

namespace VantoraTest {

// The bends of the shipped level path, for tests and benchmarks that build a path by hand.
inline Vantora::SplineSettings LevelSplineSettings() {
    Vantora::SplineSettings s;
    s._sineMaxValues = {6, 20};
    s._minSineRate = 3;
    s._minSinePointsOffset = {-80, -40, 0};
    s._maxSinePointsOffset = {80, 40, 0};
    s._minSinePointsDistance_Z = 250;
    s._minDistancePercentOffset_Z = 0.85f;
    s._maxDistancePercentOffset_Z = 1.15f;
    return s;
}

}  // namespace VantoraTest
