#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "game/course/CavesGenerator.h"

namespace VantoraTest {

// The column pass in its plainest form, on plain data: every anchor, and every placed part filtered per
// anchor. The generator must place exactly what this places, in the same order. A column is left as it
// is when the gap between its ends is one part or less (see ColumnStraddlingAltitudeZeroIsBuilt), the
// path's first stretch is built from the start (see TheCaveEnclosesTheFlightFromItsStart), and a column
// grows from above its top part (see ColumnsGrowAndShrinkWithThePlayersAltitude).
// Placing a part here is only remembering its position, so as a benchmark it is a lower bound.
struct LiteralCave {
    // The generator's sizes and ranges; LiteralOf copies them from the generator under test.
    float cavePartSize = 0, wallHeight = 0, forward = 0, backward = 0, minDistFromPlayer = 0;
    int amountCavePartsInWall = 0;
    float startZ = 0;
    std::vector<Vantora::CavesGenerator::PathPoint> pathPoints;
    std::vector<Engine::Vector3> summary;

    void UpdateGeneratedPoints(Engine::Vector3 player) {
        using Engine::Vector3;
        std::erase_if(summary, [&](Vector3 p) { return p.z <= player.z - backward; });
        float k = -std::trunc(player.y / cavePartSize) - 1.0f;
        const float eps = std::numeric_limits<float>::denorm_min();
        for (const auto& [a, side] : pathPoints) {
            float ahead = std::fabs(a.z - player.z);
            bool startStretch = a.z < startZ + minDistFromPlayer;
            if (!(a.z > player.z && ahead < forward && (ahead >= minDistFromPlayer || startStretch)))
                continue;
            Vector3 t(Engine::Mathf::Round(a.x, 2),
                      Engine::Mathf::Round(a.y - (cavePartSize * k + wallHeight * 0.7f), 2),
                      Engine::Mathf::Round(a.z, 2));
            std::vector<Vector3> column;
            for (Vector3 p : summary)
                if (std::fabs(std::fabs(p.z) - std::fabs(t.z)) <= eps &&
                    std::fabs(std::fabs(p.x) - std::fabs(t.x)) <= eps)
                    column.push_back(p);
            float c = t.y;
            float e = c + cavePartSize * static_cast<float>(amountCavePartsInWall);
            bool atBase = std::any_of(column.begin(), column.end(),
                                      [&](Vector3 p) { return (p - t).sqrMagnitude() < 1e-10f; });
            for (Vector3 p : column) {
                if (atBase)
                    c = std::max(c, p.y);
                else
                    e = std::min(e, p.y);
            }
            if (std::fabs(e - c) <= cavePartSize) continue;
            if (atBase) c += cavePartSize;
            while (c < e) {
                summary.push_back({t.x, c, t.z});
                c += cavePartSize;
            }
        }
    }
};

// The literal pass over `caves`'s own sizes, ranges and anchors.
inline LiteralCave LiteralOf(const Vantora::CavesGenerator& caves) {
    LiteralCave literal;
    literal.cavePartSize = caves._cavePartSize;
    literal.wallHeight = caves._wallHeight;
    literal.forward = caves._forwardDeactivationDistance;
    literal.backward = caves._backwardDeactivationDistance;
    literal.minDistFromPlayer = caves._minDistFromPlayer;
    literal.amountCavePartsInWall =
        static_cast<int>(std::trunc(literal.wallHeight / literal.cavePartSize)) + 1;
    literal.pathPoints = caves.PathPoints();
    literal.startZ = caves.StartPoint().z;
    return literal;
}

}  // namespace VantoraTest
