/*
 * Defines the haptic types together with their name table and element count. A new member needs
 * its own row in the table and a higher count, as nothing here ties the three together.
 */
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"
#include "framework/utilities/UnsortedExtensions.h"

namespace AppCore {

enum class HapticType : int32_t {
    ImpactLight = 0,
    ImpactMedium = 1,
    ImpactHeavy = 2,
    NotificationSuccess = 3,
    NotificationWarning = 4,
    NotificationError = 5,
    Selection = 6,
};

// The member's name; "" for a value that is not a member.
const char* ToString(HapticType type);

inline constexpr Engine::EnumName<HapticType> kHapticTypeNames[] = {
    {"ImpactLight", HapticType::ImpactLight},
    {"ImpactMedium", HapticType::ImpactMedium},
    {"ImpactHeavy", HapticType::ImpactHeavy},
    {"NotificationSuccess", HapticType::NotificationSuccess},
    {"NotificationWarning", HapticType::NotificationWarning},
    {"NotificationError", HapticType::NotificationError},
    {"Selection", HapticType::Selection},
};
// The argument's value is ignored; its type alone picks this overload.
inline std::span<const Engine::EnumName<HapticType>> EnumNames(HapticType) {
    return kHapticTypeNames;
}

}  // namespace AppCore

template <>
struct AppCore::UnsortedExtensions::EnumElementsCount<AppCore::HapticType> {
    // Must match the enum: values 0 to 6 make 7 members.
    static constexpr int value = 7;
};
