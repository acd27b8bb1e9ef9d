#pragma once

#include "framework/utilities/HapticType.h"

namespace AppCore {

// How hard and how long a game controller rumbles for one haptic type.
struct Rumble {
    float _strength = 0;  // 0..1
    float _seconds = 0;

    template <typename V>
    void Fields(V& v) {
        v("_strength", _strength, 0, 1);
        v("_seconds", _seconds, 0, 10);
    }
};

// The rumble of every haptic type.
struct PadRumble {
    Rumble _impactLight, _impactMedium, _impactHeavy;
    Rumble _notificationSuccess, _notificationWarning, _notificationError;
    Rumble _selection;

    template <typename V>
    void Fields(V& v) {
        v("ImpactLight", _impactLight);
        v("ImpactMedium", _impactMedium);
        v("ImpactHeavy", _impactHeavy);
        v("NotificationSuccess", _notificationSuccess);
        v("NotificationWarning", _notificationWarning);
        v("NotificationError", _notificationError);
        v("Selection", _selection);
    }

    const Rumble& For(HapticType type) const;
};

}  // namespace AppCore
