#pragma once

#include <cstdint>

#include "game/structures/GeneratedStructureType.h"

namespace Vantora {

// One row of the structure table: a kind, the levels it opens at and grows densest at, its spacing
// range and its flags. Rows are shared by the generator, never copied into structures.
class GeneratedStructure {
public:
    // Scene data
    GeneratedStructureType _generatedStructureType{};
    int32_t _minLevel = 0;
    int32_t _maxLevel = 0;
    float _minPlacementDistance = 0;
    float _maxPlacementDistance = 0;
    bool _bonus = false;
    bool _special = false;
    bool _enabled = true;

    template <typename V>
    void Fields(V& v) {
        v("_generatedStructureType", _generatedStructureType);
        v("_minLevel", _minLevel, 0, 9999);
        v("_maxLevel", _maxLevel, 0, 9999);
        // The layout walks the level in steps and places at most one row per step, so the spacing
        // only has to be positive to stay bounded.
        v("_minPlacementDistance", _minPlacementDistance, 1, 1e5);
        v("_maxPlacementDistance", _maxPlacementDistance, 1, 1e5);
        v.Check(_minPlacementDistance <= _maxPlacementDistance, "_maxPlacementDistance",
                "must not be below _minPlacementDistance");
        v.Optional("_bonus", _bonus);
        v.Optional("_special", _special);
        v.Optional("_enabled", _enabled);
    }

    GeneratedStructureType Type() const { return _generatedStructureType; }
    int32_t MinLevel() const { return _minLevel; }
    int32_t MaxLevel() const { return _maxLevel; }
    bool Bonus() const { return _bonus; }
    bool Special() const { return _special; }
    bool Enabled() const { return _enabled; }

    // A fresh draw each call: from the range's top (from `openingShare` of _maxPlacementDistance up)
    // at _minLevel and below, widening to the whole range at _maxLevel, so the course grows denser
    // with the level.
    float GetPlacementDistance(int32_t level, float openingShare) const;
};

}  // namespace Vantora
