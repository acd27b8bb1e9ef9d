/*
 * Defines the sound types and the table that pairs each with its name.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace Vantora {

// AudioController uses these values as array indexes, so they must run from 0 without gaps.
enum class SoundType : int32_t {
    ScoreCollected = 0,
    Crash = 1,
    SkinChanged = 2,
    Win = 3,
    Ambient = 4,
    Wind = 5,
    UIButtonTap = 6,
    Rocks = 7,
    FastMode = 8,
    ItemPickup = 9,
    Shoot1 = 10,
    Shoot2 = 11,
    Bird = 12,
    // Coins given outside the flight, flying to their counter.
    CoinsGiven = 13,
};

// Its size also sets the length of AudioController's per-type arrays and the limit of its range
// check. A new sound needs an entry here and a higher count.
inline constexpr std::array<Engine::EnumName<SoundType>, 14> kSoundTypeNames = {{
    {"ScoreCollected", SoundType::ScoreCollected},
    {"Crash", SoundType::Crash},
    {"SkinChanged", SoundType::SkinChanged},
    {"Win", SoundType::Win},
    {"Ambient", SoundType::Ambient},
    {"Wind", SoundType::Wind},
    {"UIButtonTap", SoundType::UIButtonTap},
    {"Rocks", SoundType::Rocks},
    {"FastMode", SoundType::FastMode},
    {"ItemPickup", SoundType::ItemPickup},
    {"Shoot1", SoundType::Shoot1},
    {"Shoot2", SoundType::Shoot2},
    {"Bird", SoundType::Bird},
    {"CoinsGiven", SoundType::CoinsGiven},
}};
// The argument's value is ignored; its type selects the overload.
inline std::span<const Engine::EnumName<SoundType>> EnumNames(SoundType) {
    return kSoundTypeNames;
}

}  // namespace Vantora
