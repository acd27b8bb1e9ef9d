#pragma once

#include <cstdint>

namespace Vantora {

// Where the game's analytics events go. The service behind it is set at start-up; without one
// the events are dropped.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void SendLevelStartedEvent(int32_t level) = 0;
    virtual void SendLevelCompletedEvent(int32_t level) = 0;
    virtual void SendLevelFailedEvent(int32_t level) = 0;
    virtual void SendStorePageOpenedEvent() = 0;
};

class AnalyticsManager {
public:
    static IAnalyticsService* Instance;

    static void SendLevelStartedEvent(int32_t level) {
        if (Instance) Instance->SendLevelStartedEvent(level);
    }
    static void SendLevelCompletedEvent(int32_t level) {
        if (Instance) Instance->SendLevelCompletedEvent(level);
    }
    static void SendLevelFailedEvent(int32_t level) {
        if (Instance) Instance->SendLevelFailedEvent(level);
    }
    static void SendStorePageOpenedEvent() {
        if (Instance) Instance->SendStorePageOpenedEvent();
    }
};

}  // namespace Vantora
