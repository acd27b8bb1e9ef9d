#pragma once

#include "framework/utilities/HapticType.h"
#include "framework/utilities/IHapticsService.h"

namespace AppCore::CrossPlatformHaptics {

// Each forwards to IHapticsService::Instance.
void Impact(ImpactFeedback impactFeedback);
void Notification(NotificationFeedback notificationFeedback);
void Selection();
// Impact, notification or selection by type; a value that is no HapticType does nothing.
void Call(HapticType type);

}  // namespace AppCore::CrossPlatformHaptics
