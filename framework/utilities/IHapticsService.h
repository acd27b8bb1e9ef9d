#pragma once

#include <cstdint>

namespace AppCore {

enum class ImpactFeedback : int32_t { Light = 0, Medium = 1, Heavy = 2 };
enum class NotificationFeedback : int32_t { Success = 0, Warning = 1, Error = 2 };

// The device's haptic feedback, as the haptics wrappers call it. The platform sets Instance; while
// it is none the wrappers give no feedback.
class IHapticsService {
public:
    static IHapticsService* Instance;

    virtual ~IHapticsService() = default;

    virtual void Impact(ImpactFeedback impactFeedback) = 0;
    virtual void Notification(NotificationFeedback notificationFeedback) = 0;
    virtual void Selection() = 0;
};

}  // namespace AppCore
