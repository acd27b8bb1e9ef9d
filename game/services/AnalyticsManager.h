#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "framework/services/ServiceInstance.h"

namespace Vantora {

// Where the game's analytics events go.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // `level`: the saved, zero-based level counter.
    virtual void SendLevelStartedEvent(int32_t level) = 0;
    virtual void SendLevelCompletedEvent(int32_t level) = 0;
    virtual void SendLevelFailedEvent(int32_t level) = 0;
    virtual void SendStorePageOpenedEvent() = 0;
    virtual void SendLeaderboardsPageOpenedEvent() = 0;
    virtual void SendShareResultPageOpenedEvent() = 0;
};

// Answers while no analytics service is registered: the events are dropped.
class NullAnalyticsService final : public IAnalyticsService {
public:
    void SendLevelStartedEvent(int32_t) override {}
    void SendLevelCompletedEvent(int32_t) override {}
    void SendLevelFailedEvent(int32_t) override {}
    void SendStorePageOpenedEvent() override {}
    void SendLeaderboardsPageOpenedEvent() override {}
    void SendShareResultPageOpenedEvent() override {}
};

// The attribution service's event tokens: deployment values from the scene data.
struct AttributionTokens {
    std::string levelStarted;
    std::string levelCompleted;
    std::string levelFailed;
    std::string pageOpened;  // shared by the three page-opened events

    template <typename V>
    void Fields(V& v) {
        v("levelStarted", levelStarted);
        v("levelCompleted", levelCompleted);
        v("levelFailed", levelFailed);
        v("pageOpened", pageOpened);
    }
};

// Turns level and page moments into events of the analytics service and the attribution service,
// both written by the local platform journal. Events report one-based level numbers.
class AnalyticsManager final : public Engine::Behaviour, public IAnalyticsService {
public:
    static inline AppCore::ServiceInstance<IAnalyticsService, NullAnalyticsService> Instance;

    // Scene data
    AttributionTokens _tokens;

    template <typename V>
    void Fields(V& v) {
        v("_tokens", _tokens);
    }

    void Awake() override;

    void SendLevelStartedEvent(int32_t level) override;
    void SendLevelCompletedEvent(int32_t level) override;
    void SendLevelFailedEvent(int32_t level) override;
    void SendStorePageOpenedEvent() override;
    void SendLeaderboardsPageOpenedEvent() override;
    void SendShareResultPageOpenedEvent() override;

private:
    void SendPageOpened(const char* page);
};

}  // namespace Vantora
