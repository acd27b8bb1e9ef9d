#pragma once

#include <cstdint>

namespace Engine {

// The engine's one random generator (xoshiro128**), seedable so a run can be replayed.
class Random {
public:
    static void InitState(uint32_t seed);
    // Both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // b excluded; a when a == b.
    static int Range(int minInclusive, int maxExclusive);
    // In [0, 1], both ends included.
    static float value();
    static uint32_t NextUInt();

    // The state, for callers that need their own reproducible stream.
    struct State {
        uint32_t s[4];
    };
    static State state();
    static void setState(State s);
};

}  // namespace Engine
