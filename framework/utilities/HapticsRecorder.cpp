/*
 * Records haptic requests in call order instead of playing them, folding all three kinds into one
 * HapticType list that grows until Clear is called.
 */
#include "framework/utilities/HapticsRecorder.h"

namespace AppCore {

void HapticsRecorder::Impact(ImpactFeedback impactFeedback) {
    // Mapped case by case, as is Notification, since Success is 0 in its own enum but
    // NotificationSuccess is 3. An unknown value records nothing.
    switch (impactFeedback) {
        case ImpactFeedback::Light:
            _played.push_back(HapticType::ImpactLight);
            break;
        case ImpactFeedback::Medium:
            _played.push_back(HapticType::ImpactMedium);
            break;
        case ImpactFeedback::Heavy:
            _played.push_back(HapticType::ImpactHeavy);
            break;
    }
}

void HapticsRecorder::Notification(NotificationFeedback notificationFeedback) {
    switch (notificationFeedback) {
        case NotificationFeedback::Success:
            _played.push_back(HapticType::NotificationSuccess);
            break;
        case NotificationFeedback::Warning:
            _played.push_back(HapticType::NotificationWarning);
            break;
        case NotificationFeedback::Error:
            _played.push_back(HapticType::NotificationError);
            break;
    }
}

void HapticsRecorder::Selection() {
    _played.push_back(HapticType::Selection);
}

}  // namespace AppCore
