#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace Vantora {

// What a riffle's pool holds: bullets pushed once towards the player, or homing missiles.
enum class BulletType : int32_t {
    Simple = 0,
    Missile = 1,
};

inline constexpr std::array<Engine::EnumName<BulletType>, 2> kBulletTypeNames = {{
    {"Simple", BulletType::Simple},
    {"Missile", BulletType::Missile},
}};
inline std::span<const Engine::EnumName<BulletType>> EnumNames(BulletType) {
    return kBulletTypeNames;
}

}  // namespace Vantora
