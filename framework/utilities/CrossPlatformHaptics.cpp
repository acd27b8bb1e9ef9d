/*
 * Turns one HapticType into the matching impact, notification or selection call. The service is
 * looked up through Instance on each call and never stored here, so a change of service applies
 * from the next call.
 */
#include "framework/utilities/CrossPlatformHaptics.h"

namespace AppCore::CrossPlatformHaptics {

void Impact(ImpactFeedback impactFeedback) {
    IHapticsService::Instance->Impact(impactFeedback);
}

void Notification(NotificationFeedback notificationFeedback) {
    IHapticsService::Instance->Notification(notificationFeedback);
}

void Selection() {
    IHapticsService::Instance->Selection();
}

void Call(HapticType type) {
    // Types are mapped by name because the numbers differ between the enums: NotificationWarning
    // is 4, while NotificationFeedback::Warning is 1. A new HapticType needs its own case here.
    switch (type) {
        case HapticType::ImpactLight:
            Impact(ImpactFeedback::Light);
            break;
        case HapticType::ImpactMedium:
            Impact(ImpactFeedback::Medium);
            break;
        case HapticType::ImpactHeavy:
            Impact(ImpactFeedback::Heavy);
            break;
        case HapticType::NotificationSuccess:
            Notification(NotificationFeedback::Success);
            break;
        case HapticType::NotificationWarning:
            Notification(NotificationFeedback::Warning);
            break;
        case HapticType::NotificationError:
            Notification(NotificationFeedback::Error);
            break;
        case HapticType::Selection:
            Selection();
            break;
    }
}

}  // namespace AppCore::CrossPlatformHaptics
