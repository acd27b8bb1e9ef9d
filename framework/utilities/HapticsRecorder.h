#pragma once

#include <vector>

#include "framework/utilities/HapticType.h"
#include "framework/utilities/IHapticsService.h"
#include "framework/utilities/PadRumble.h"

namespace AppCore {

// A haptics service that remembers what it was asked to play, for tests and automation, and rumbles
// a connected game controller that can.
class HapticsRecorder : public IHapticsService {
public:
    void SetRumble(const PadRumble& rumble) { _rumble = rumble; }

    void Impact(ImpactFeedback impactFeedback) override;
    void Notification(NotificationFeedback notificationFeedback) override;
    void Selection() override;

    const std::vector<HapticType>& Played() const { return _played; }
    void Clear() { _played.clear(); }

private:
    void Play(HapticType type);
    std::vector<HapticType> _played;
    PadRumble _rumble;
};

}  // namespace AppCore
