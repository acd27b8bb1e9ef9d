#pragma once

#include <cstdint>

#include "engine/core/IntPair.h"
#include "engine/core/Vector3.h"

namespace Vantora {

using Engine::IntPair;

// How a level path bends. A plain value, copied wherever it is passed.
struct SplineSettings {
    IntPair _sineMaxValues;  // exclusive upper bound of bends: x for the shortest path, y for the longest
    int32_t _minSineRate = 0;
    Engine::Vector3 _minSinePointsOffset;
    Engine::Vector3 _maxSinePointsOffset;
    float _minSinePointsDistance_Z = 0;
    float _minDistancePercentOffset_Z = 0;
    float _maxDistancePercentOffset_Z = 0;

    template <typename V>
    void Fields(V& v) {
        v("_sineMaxValues", _sineMaxValues, 0, 100);
        v("_minSineRate", _minSineRate, 0, 100);
        v.Check(_minSineRate <= _sineMaxValues.x, "_minSineRate",
                "must not exceed the lower bend bound _sineMaxValues[0]");
        // Bends stretch the path, and the walls along it, by up to this much each way.
        v("_minSinePointsOffset", _minSinePointsOffset, -500, 500);
        v("_maxSinePointsOffset", _maxSinePointsOffset, -500, 500);
        v("_minSinePointsDistance_Z", _minSinePointsDistance_Z, 10, 1e5);
        v("_minDistancePercentOffset_Z", _minDistancePercentOffset_Z, 0.1, 10);
        v("_maxDistancePercentOffset_Z", _maxDistancePercentOffset_Z, 0.1, 10);
    }

    IntPair SineMaxValues() const { return _sineMaxValues; }
    int32_t MinSineRate() const { return _minSineRate; }
    Engine::Vector3 MinSinePointsOffset() const { return _minSinePointsOffset; }
    Engine::Vector3 MaxSinePointsOffset() const { return _maxSinePointsOffset; }
    float MinSinePointsDistance_Z() const { return _minSinePointsDistance_Z; }
    float MinDistancePercentOffset_Z() const { return _minDistancePercentOffset_Z; }
    float MaxDistancePercentOffset_Z() const { return _maxDistancePercentOffset_Z; }
};

}  // namespace Vantora
