#pragma once

#include <cstdint>

#include "framework/services/ServiceInstance.h"

namespace AppCore {

enum class ImpactFeedback : int32_t { Light = 0, Medium = 1, Heavy = 2 };
enum class NotificationFeedback : int32_t { Success = 0, Warning = 1, Error = 2 };

class NullHapticsService;

// The device's haptic feedback, as the haptics wrappers call it. The platform registers it.
class IHapticsService {
public:
    static inline ServiceInstance<IHapticsService, NullHapticsService> Instance;

    virtual ~IHapticsService() = default;

    virtual void Impact(ImpactFeedback impactFeedback) = 0;
    virtual void Notification(NotificationFeedback notificationFeedback) = 0;
    virtual void Selection() = 0;
};

// Answers while the platform has registered none: no feedback.
class NullHapticsService final : public IHapticsService {
public:
    void Impact(ImpactFeedback) override {}
    void Notification(NotificationFeedback) override {}
    void Selection() override {}
};

}  // namespace AppCore
