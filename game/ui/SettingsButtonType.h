/*
 * Defines the settings a button can stand for, with fixed integer values and a matching name for
 * each.
 */
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace Vantora {

enum class SettingsButtonType : int32_t { Vibration = 0, NightMode = 1, Sound = 2, InvertedControls = 3 };

inline constexpr Engine::EnumName<SettingsButtonType> kSettingsButtonTypeNames[] = {
    {"Vibration", SettingsButtonType::Vibration},
    {"NightMode", SettingsButtonType::NightMode},
    {"Sound", SettingsButtonType::Sound},
    {"InvertedControls", SettingsButtonType::InvertedControls}};
// Only the parameter's type matters, picking this table among the EnumNames overloads. A new
// enumerator needs its own table entry to be found by name.
inline std::span<const Engine::EnumName<SettingsButtonType>> EnumNames(SettingsButtonType) {
    return kSettingsButtonTypeNames;
}

}  // namespace Vantora
