/*
 * Draws the spacing for a structure from a range whose lower end falls as the level rises.
 */
#include "game/structures/GeneratedStructure.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

namespace Vantora {

using Engine::Mathf;

float GeneratedStructure::GetPlacementDistance(int32_t level, float openingShare) const {
    // There is no level span to divide by here.
    if (_maxLevel - _minLevel <= 0)
        return Engine::Random::Range(_minPlacementDistance, _maxPlacementDistance);
    float nearest =
        Mathf::Clamp(openingShare * _maxPlacementDistance, _minPlacementDistance, _maxPlacementDistance);
    float t = static_cast<float>(Mathf::Clamp(level, _minLevel, _maxLevel) - _minLevel) /
              static_cast<float>(_maxLevel - _minLevel);
    // With levels 10 to 20, spacing 100 to 300 and a share of 0.5, nearest is 150; level 15 gives
    // t 0.5 and a draw from 125 to 300.
    float low = Mathf::Lerp(nearest, _minPlacementDistance, t);
    return Engine::Random::Range(low, _maxPlacementDistance);
}

}  // namespace Vantora
