#pragma once

#include <vector>

#include "framework/utilities/HapticType.h"
#include "framework/utilities/IHapticsService.h"

namespace AppCore {

// A haptics service that remembers what it was asked to play, for tests and automation.
class HapticsRecorder : public IHapticsService {
public:
    void Impact(ImpactFeedback impactFeedback) override;
    void Notification(NotificationFeedback notificationFeedback) override;
    void Selection() override;

    const std::vector<HapticType>& Played() const { return _played; }
    void Clear() { _played.clear(); }

private:
    std::vector<HapticType> _played;
};

}  // namespace AppCore
