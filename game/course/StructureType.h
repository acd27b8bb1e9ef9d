#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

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

inline constexpr Engine::EnumName<StructureType> kStructureTypeNames[] = {
    {"Wall", StructureType::Wall},           {"Arc", StructureType::Arc},
    {"Floor", StructureType::Floor},         {"PortalWall", StructureType::PortalWall},
    {"PortalArc", StructureType::PortalArc},
};
inline std::span<const Engine::EnumName<StructureType>> EnumNames(StructureType) {
    return kStructureTypeNames;
}

// Bonus-world parts are drawn as wireframe, never recoloured, and may be hidden while the player is
// being moved.
constexpr bool IsPortalStructure(StructureType type) {
    return type == StructureType::PortalWall || type == StructureType::PortalArc;
}

}  // namespace Vantora
