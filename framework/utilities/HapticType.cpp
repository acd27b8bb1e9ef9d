/*
 * Maps each haptic type to its name as a string literal, so the returned pointer stays valid for
 * the whole run and is not to be freed.
 */
#include "framework/utilities/HapticType.h"

namespace AppCore {

const char* ToString(HapticType type) {
    switch (type) {
        case HapticType::ImpactLight:
            return "ImpactLight";
        case HapticType::ImpactMedium:
            return "ImpactMedium";
        case HapticType::ImpactHeavy:
            return "ImpactHeavy";
        case HapticType::NotificationSuccess:
            return "NotificationSuccess";
        case HapticType::NotificationWarning:
            return "NotificationWarning";
        case HapticType::NotificationError:
            return "NotificationError";
        case HapticType::Selection:
            return "Selection";
    }
    // Reached only by a value outside the enum, such as 7 cast to HapticType.
    return "";
}

}  // namespace AppCore
