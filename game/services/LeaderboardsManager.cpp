/*
 * Passes the game's sign-in, score and leaderboard requests on to the platform game services, and
 * turns their two login events into one event with a bool. Awake has to claim the instance first,
 * because OnEnable and Start do nothing without the claim. With no services set, requests are
 * ignored.
 */
#include "game/services/LeaderboardsManager.h"

#include "engine/core/Log.h"
#include "engine/platform/GameServices.h"
#include "game/services/AnalyticsManager.h"

namespace Vantora {

void LeaderboardsManager::Awake() {
    _claimed = Instance.Claim(*this, AppCore::DuplicateRemoval::Component);
}

void LeaderboardsManager::OnEnable() {
    if (!_claimed || !_services) return;
    _services->OnUserLoginSucceeded.Subscribe([this] { UserLoginSucceeded(); }, this);
    _services->OnUserLoginFailed.Subscribe([this] { UserLoginFailed(); }, this);
}

void LeaderboardsManager::OnDisable() {
    if (!_services) return;
    _services->OnUserLoginSucceeded.UnsubscribeOwner(this);
    _services->OnUserLoginFailed.UnsubscribeOwner(this);
}

void LeaderboardsManager::Start() {
    // The IsInitialized check keeps a session that is already signed in from signing in again.
    if (_claimed && _signInOnStart && _services && !_services->IsInitialized()) _services->Initialize();
}

bool LeaderboardsManager::IsInitialized() const {
    return _services && _services->IsInitialized();
}

// Reports made while signed out are dropped, not queued. The day is taken at the moment of the
// call.
void LeaderboardsManager::ReportScore(std::string_view leaderboardName, int64_t score) {
    if (IsInitialized()) _services->ReportScore(leaderboardName, score, today().ToString());
}

void LeaderboardsManager::OpenLeaderboards() {
    if (!_services) return;
    // Not signed in: this tap starts sign-in and shows nothing.
    if (!_services->IsInitialized()) {
        // A later success only raises OnInitializeFinished; this method does not resume, so
        // opening takes another call.
        _services->Initialize();
        return;
    }
    _services->ShowLeaderboard(kScoreLeaderboard);
    OnLeaderboardsOpened.Invoke();
    AnalyticsManager::Instance->SendLeaderboardsPageOpenedEvent();
}

// Returns an empty list while signed out, so a caller needs no check of its own.
std::vector<LeaderboardLine> LeaderboardsManager::Top() const {
    std::vector<LeaderboardLine> lines;
    if (!IsInitialized()) return lines;
    for (const Engine::LeaderboardEntry& entry : _services->Top(kScoreLeaderboard, kTopCount))
        lines.push_back({entry.score, entry.day});
    return lines;
}

void LeaderboardsManager::UserLoginSucceeded() {
    Engine::Debug::Log("Vantora/GameServices: user login succeeded");
    _onInitializeFinished.Invoke(true);
}

void LeaderboardsManager::UserLoginFailed() {
    Engine::Debug::Log("Vantora/GameServices: user login failed");
    _onInitializeFinished.Invoke(false);
}

}  // namespace Vantora
