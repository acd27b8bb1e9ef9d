#pragma once

#include <cstdint>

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

}  // namespace AppCore

template <>
struct AppCore::UnsortedExtensions::EnumElementsCount<AppCore::HapticType> {
    static constexpr int value = 7;
};
