/*
 * Numbers the structure kinds, pairs each with its name and tells which of them shoot. The enum,
 * the count and the name table are kept in step by hand, so a new kind touches all three.
 */
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace Vantora {

// A kind of structure on the course; also the index of its child in a structure container.
enum class GeneratedStructureType : int32_t {
    // Values are written out because they pick children by index; renumbering would make
    // containers show another kind.
    Birds = 0,
    Rock = 1,
    Enemy = 2,
    Turrets = 3,
    Ring = 4,
    Magnet = 5,
    Arrow = 6,
    Shield = 7,
    Trees_1 = 8,
    Trees_2 = 9,
    Pipes = 10,
    LaserNet = 11,
    Portal = 12,
};

// The highest value plus one, which holds while the kinds run from 0 without gaps.
inline constexpr int kGeneratedStructureTypeCount = 13;

inline constexpr Engine::EnumName<GeneratedStructureType> kGeneratedStructureTypeNames[] = {
    {"Birds", GeneratedStructureType::Birds},     {"Rock", GeneratedStructureType::Rock},
    {"Enemy", GeneratedStructureType::Enemy},     {"Turrets", GeneratedStructureType::Turrets},
    {"Ring", GeneratedStructureType::Ring},       {"Magnet", GeneratedStructureType::Magnet},
    {"Arrow", GeneratedStructureType::Arrow},     {"Shield", GeneratedStructureType::Shield},
    {"Trees_1", GeneratedStructureType::Trees_1}, {"Trees_2", GeneratedStructureType::Trees_2},
    {"Pipes", GeneratedStructureType::Pipes},     {"LaserNet", GeneratedStructureType::LaserNet},
    {"Portal", GeneratedStructureType::Portal},
};
// Only the argument's type matters, to pick this overload; its value is ignored.
inline std::span<const Engine::EnumName<GeneratedStructureType>> EnumNames(GeneratedStructureType) {
    return kGeneratedStructureTypeNames;
}

// The shooters: a level never opens with one.
constexpr bool IsShooter(GeneratedStructureType type) {
    return type == GeneratedStructureType::Enemy || type == GeneratedStructureType::Turrets;
}

}  // namespace Vantora
