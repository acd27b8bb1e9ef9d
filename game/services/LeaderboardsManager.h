#pragma once

#include <cstdint>
#include <string_view>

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

// Until the game services are in the scene, Instance is none and nobody counts as signed in.
class LeaderboardsManager {
public:
    static inline IGameServices* Instance = nullptr;

    static bool IsInitialized() { return Instance && Instance->IsInitialized(); }
};

}  // namespace Vantora
