#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/structures/GeneratedStructure.h"

using Vantora::GeneratedStructure;

namespace {

// The spacing lies in the top of the range (here its top quarter) up to the opening level and widens
// to the whole range at the densest level; a row whose two levels are equal uses the whole range at
// every level.
TEST(GeneratedStructureSpacing, TightensFromTheTopQuarterToTheWholeRangeByLevel) {
    struct Case {
        int minLevel, maxLevel, level;
        float low;
    };
    const Case cases[] = {
        {2, 30, 0, 300},  {2, 30, 2, 300}, {2, 30, 16, 200}, {2, 30, 30, 100},
        {2, 30, 90, 100}, {5, 5, 0, 100},  {5, 5, 5, 100},   {5, 5, 99, 100},
    };
    constexpr float kOpeningShare = 0.75f;
    Engine::Random::InitState(7);
    for (const Case& c : cases) {
        GeneratedStructure row;
        row._minLevel = c.minLevel;
        row._maxLevel = c.maxLevel;
        row._minPlacementDistance = 100;
        row._maxPlacementDistance = 400;
        float least = 1e9f, most = -1e9f;
        for (int i = 0; i < 4000; ++i) {
            float d = row.GetPlacementDistance(c.level, kOpeningShare);
            least = std::min(least, d);
            most = std::max(most, d);
        }
        std::string what = "levels " + std::to_string(c.minLevel) + ".." + std::to_string(c.maxLevel) +
                           " at " + std::to_string(c.level);
        EXPECT_GE(least, c.low - 1e-3f) << what;
        EXPECT_LT(least, c.low + 3) << what << ": the low end is reached";
        EXPECT_LE(most, 400) << what;
        EXPECT_GT(most, 397) << what;
    }
}

}  // namespace
