/*
 * Defines the playable characters as fixed numbers together with their names as text. Code that
 * indexes a table uses the number, while name lookups reach the list through EnumNames.
 */
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace Vantora {

// The characters the player can fly as; the value indexes every per-character table.
enum class Character : int32_t {
    Astronaut = 0,
    BasketballPlayer = 1,
    BasketballPlayer23 = 2,
    Blonde = 3,
    Cheerleader = 4,
    Girl = 5,
    Leading = 6,
    Maid = 7,
    Mummy = 8,
    Ninja = 9,
};

// Kept by hand: one more than the highest value, so Ninja = 9 gives 10.
inline constexpr int32_t kCharacterCount = 10;

inline constexpr Engine::EnumName<Character> kCharacterNames[] = {
    {"Astronaut", Character::Astronaut},
    {"BasketballPlayer", Character::BasketballPlayer},
    {"BasketballPlayer23", Character::BasketballPlayer23},
    {"Blonde", Character::Blonde},
    {"Cheerleader", Character::Cheerleader},
    {"Girl", Character::Girl},
    {"Leading", Character::Leading},
    {"Maid", Character::Maid},
    {"Mummy", Character::Mummy},
    {"Ninja", Character::Ninja},
};
// The unnamed argument carries no data; its type alone picks this overload.
inline std::span<const Engine::EnumName<Character>> EnumNames(Character) {
    return kCharacterNames;
}

}  // namespace Vantora
