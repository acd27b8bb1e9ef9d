#pragma once

#include <cstdint>

#include "framework/services/ServiceInstance.h"

namespace Vantora {

// Where the game's analytics events go. The service behind it is registered at start-up.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void SendLevelStartedEvent(int32_t level) = 0;
    virtual void SendLevelCompletedEvent(int32_t level) = 0;
    virtual void SendLevelFailedEvent(int32_t level) = 0;
    virtual void SendStorePageOpenedEvent() = 0;
};

// Answers while no analytics service is registered: the events are dropped.
class NullAnalyticsService final : public IAnalyticsService {
public:
    void SendLevelStartedEvent(int32_t) override {}
    void SendLevelCompletedEvent(int32_t) override {}
    void SendLevelFailedEvent(int32_t) override {}
    void SendStorePageOpenedEvent() override {}
};

class AnalyticsManager {
public:
    static inline AppCore::ServiceInstance<IAnalyticsService, NullAnalyticsService> Instance;

    static void SendLevelStartedEvent(int32_t level) { Instance->SendLevelStartedEvent(level); }
    static void SendLevelCompletedEvent(int32_t level) { Instance->SendLevelCompletedEvent(level); }
    static void SendLevelFailedEvent(int32_t level) { Instance->SendLevelFailedEvent(level); }
    static void SendStorePageOpenedEvent() { Instance->SendStorePageOpenedEvent(); }
};

}  // namespace Vantora
