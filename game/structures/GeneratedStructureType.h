#pragma once

#include <cstdint>
#include <iterator>
#include <span>

#include "engine/core/EnumNames.h"

namespace Vantora {

// Every kind of structure on the course, one line each: its name and value. The enum, its names for
// scene data and its count all come from this list, so a new kind is one line here. A value is also
// the index of the kind's child in a structure container, so values run 0, 1, 2... in list order.
#define VANTORA_GENERATED_STRUCTURE_TYPES(KIND) \
    KIND(Birds, 0)                              \
    KIND(Rock, 1)                               \
    KIND(Enemy, 2)                              \
    KIND(Turrets, 3)                            \
    KIND(Ring, 4)                               \
    KIND(Magnet, 5)                             \
    KIND(Arrow, 6)                              \
    KIND(Shield, 7)                             \
    KIND(Trees_1, 8)                            \
    KIND(Trees_2, 9)                            \
    KIND(Pipes, 10)                             \
    KIND(LaserNet, 11)                          \
    KIND(Portal, 12)

#define VANTORA_KIND_VALUE(name, value) name = value,
enum class GeneratedStructureType : int32_t { VANTORA_GENERATED_STRUCTURE_TYPES(VANTORA_KIND_VALUE) };
#undef VANTORA_KIND_VALUE

#define VANTORA_KIND_NAME(name, value) {#name, GeneratedStructureType::name},
inline constexpr Engine::EnumName<GeneratedStructureType> kGeneratedStructureTypeNames[] = {
    VANTORA_GENERATED_STRUCTURE_TYPES(VANTORA_KIND_NAME)};
#undef VANTORA_KIND_NAME

inline constexpr int kGeneratedStructureTypeCount = static_cast<int>(std::size(kGeneratedStructureTypeNames));

// Only the argument's type matters, to pick this overload; its value is ignored.
inline std::span<const Engine::EnumName<GeneratedStructureType>> EnumNames(GeneratedStructureType) {
    return kGeneratedStructureTypeNames;
}

namespace Detail {
constexpr bool ValuesAreIndices() {
    for (int i = 0; i < kGeneratedStructureTypeCount; ++i)
        if (static_cast<int>(kGeneratedStructureTypeNames[i].value) != i) return false;
    return true;
}
}  // namespace Detail
static_assert(Detail::ValuesAreIndices(),
              "GeneratedStructureType values index a container's children: list them 0, 1, 2... in order");

// The shooters: a level never opens with one.
constexpr bool IsShooter(GeneratedStructureType type) {
    return type == GeneratedStructureType::Enemy || type == GeneratedStructureType::Turrets;
}

}  // namespace Vantora
