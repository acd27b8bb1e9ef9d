#pragma once

#include <cstdint>

namespace Vantora {

// What a cave part is asked to be. The generator asks only for Wall (main course) and PortalWall
// (bonus world); rocks ask for Wall.
enum class StructureType : int32_t {
    Wall = 0,
    Arc = 1,
    Floor = 2,
    PortalWall = 3,
    PortalArc = 4,
};

// Bonus-world parts are drawn as wireframe, never recoloured, and may be hidden while the player is
// being moved.
constexpr bool IsPortalStructure(StructureType type) {
    return type == StructureType::PortalWall || type == StructureType::PortalArc;
}

}  // namespace Vantora
