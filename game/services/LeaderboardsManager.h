#pragma once

#include <cstdint>
#include <string_view>

#include "framework/services/ServiceInstance.h"

namespace Vantora {

// The game-services side the game talks to: whether the player is signed in, and score reports
// to a leaderboard by name.
class IGameServices {
public:
    virtual ~IGameServices() = default;
    virtual bool IsInitialized() const = 0;
    // No completion callback: a report either goes out or is lost with the service.
    virtual void ReportScore(std::string_view leaderboardName, int64_t score) = 0;
};

// Answers while no game services are registered: nobody is signed in and reports are dropped.
class NullGameServices final : public IGameServices {
public:
    bool IsInitialized() const override { return false; }
    void ReportScore(std::string_view, int64_t) override {}
};

class LeaderboardsManager {
public:
    static inline AppCore::ServiceInstance<IGameServices, NullGameServices> Instance;

    static bool IsInitialized() { return Instance->IsInitialized(); }
};

}  // namespace Vantora
