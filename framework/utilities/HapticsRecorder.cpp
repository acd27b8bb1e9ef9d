/*
 * Funnels three kinds of feedback into one list of haptic types, kept in call order, and rumbles
 * the current controller if there is one. The public methods only translate their argument into a
 * HapticType; Play does the rest.
 */
#include "framework/utilities/HapticsRecorder.h"

#include "engine/input/Gamepad.h"

namespace AppCore {

void HapticsRecorder::Play(HapticType type) {
    // Recorded before the controller is looked up, so requests that rumble nothing are listed too.
    _played.push_back(type);
    const Rumble& rumble = _rumble.For(type);
    if (Engine::Gamepads* pad = Engine::Gamepads::Current(); pad && rumble._seconds > 0)
        pad->Rumble(rumble._strength, rumble._seconds);
}

void HapticsRecorder::Impact(ImpactFeedback impactFeedback) {
    // A value outside the enum matches no case and is neither recorded nor played.
    switch (impactFeedback) {
        case ImpactFeedback::Light:
            Play(HapticType::ImpactLight);
            break;
        case ImpactFeedback::Medium:
            Play(HapticType::ImpactMedium);
            break;
        case ImpactFeedback::Heavy:
            Play(HapticType::ImpactHeavy);
            break;
    }
}

void HapticsRecorder::Notification(NotificationFeedback notificationFeedback) {
    switch (notificationFeedback) {
        case NotificationFeedback::Success:
            Play(HapticType::NotificationSuccess);
            break;
        case NotificationFeedback::Warning:
            Play(HapticType::NotificationWarning);
            break;
        case NotificationFeedback::Error:
            Play(HapticType::NotificationError);
            break;
    }
}

void HapticsRecorder::Selection() {
    Play(HapticType::Selection);
}

}  // namespace AppCore
