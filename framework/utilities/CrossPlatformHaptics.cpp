#include "framework/utilities/CrossPlatformHaptics.h"

namespace AppCore::CrossPlatformHaptics {

void Impact(ImpactFeedback impactFeedback) {
    if (IHapticsService* service = IHapticsService::Instance) service->Impact(impactFeedback);
}

void Notification(NotificationFeedback notificationFeedback) {
    if (IHapticsService* service = IHapticsService::Instance) service->Notification(notificationFeedback);
}

void Selection() {
    if (IHapticsService* service = IHapticsService::Instance) service->Selection();
}

void Call(HapticType type) {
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
