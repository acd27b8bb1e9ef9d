#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Calendar.h"
#include "framework/services/ServiceInstance.h"

namespace Engine {
class GameServices;
}

namespace Vantora {

// One line of the leaderboard page: a day's best balance.
struct LeaderboardLine {
    int64_t score = 0;
    std::string day;  // "YYYY-MM-DD"
};

// The game-services side the game talks to: sign-in, score reports to a leaderboard by name, the
// leaderboard screen.
class IGameServices {
public:
    virtual ~IGameServices() = default;
    virtual bool IsInitialized() const = 0;
    // No completion callback: a report either goes out or is lost with the service.
    virtual void ReportScore(std::string_view leaderboardName, int64_t score) = 0;
    virtual void OpenLeaderboards() = 0;
    // True when sign-in succeeded.
    virtual Engine::Event<bool>& OnInitializeFinished() = 0;
};

// Answers while no game services are registered: nobody is signed in and reports are dropped.
class NullGameServices final : public IGameServices {
public:
    bool IsInitialized() const override { return false; }
    void ReportScore(std::string_view, int64_t) override {}
    void OpenLeaderboards() override {}
    Engine::Event<bool>& OnInitializeFinished() override { return _finished; }

private:
    Engine::Event<bool> _finished;
};

// Follows the player's sign-in, reports scores and opens the leaderboard screen. The leaderboard
// page listens to OnLeaderboardsOpened and shows Top().
class LeaderboardsManager final : public Engine::Behaviour, public IGameServices {
public:
    static inline AppCore::ServiceInstance<IGameServices, NullGameServices> Instance;
    static bool IsSignedIn() { return Instance->IsInitialized(); }

    static constexpr const char* kScoreLeaderboard = "Score";
    static constexpr int kTopCount = 10;

    // Scene data
    bool _signInOnStart = false;

    template <typename V>
    void Fields(V& v) {
        v("_signInOnStart", _signInOnStart);
    }

    // `services`: the game services to use; none means nobody ever signs in.
    explicit LeaderboardsManager(Engine::GameServices* services) : _services(services) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool IsInitialized() const override;
    void ReportScore(std::string_view leaderboardName, int64_t score) override;
    void OpenLeaderboards() override;
    Engine::Event<bool>& OnInitializeFinished() override { return _onInitializeFinished; }

    // The ten best days of the "Score" leaderboard, best first.
    std::vector<LeaderboardLine> Top() const;
    // Raised when the leaderboard screen is asked for.
    Engine::Event<> OnLeaderboardsOpened;
    // Whose day a report counts for; the local calendar unless a test sets it.
    std::function<Engine::CalendarDay()> today = Engine::CalendarDay::LocalToday;

private:
    void UserLoginSucceeded();
    void UserLoginFailed();

    Engine::GameServices* _services;
    Engine::Event<bool> _onInitializeFinished;
    bool _claimed = false;
};

}  // namespace Vantora
