/*
 * Maps a haptic type to its stored rumble settings and returns a reference into the PadRumble
 * itself, so the result is valid only while that object lives.
 */
#include "framework/utilities/PadRumble.h"

namespace AppCore {

const Rumble& PadRumble::For(HapticType type) const {
    switch (type) {
        case HapticType::ImpactLight:
            return _impactLight;
        case HapticType::ImpactMedium:
            return _impactMedium;
        case HapticType::ImpactHeavy:
            return _impactHeavy;
        case HapticType::NotificationSuccess:
            return _notificationSuccess;
        case HapticType::NotificationWarning:
            return _notificationWarning;
        case HapticType::NotificationError:
            return _notificationError;
        case HapticType::Selection:
            break;
    }
    // Also answers a value outside the enumeration.
    return _selection;
}

}  // namespace AppCore
