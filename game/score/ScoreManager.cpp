#include "game/score/ScoreManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LeaderboardsManager.h"

namespace Vantora {

ScoreManager* ScoreManager::Instance = nullptr;

namespace {

constexpr const char* kLeaderboardName = "Score";

// The balance lives in the plain store; without the saved-data service it can be neither read nor kept.
AppCore::IPrefsManager* Prefs() {
    if (!AppCore::DataManager::Instance) {
        Engine::Debug::LogError("Vantora: no saved-data service; the coin balance is not read or stored");
        return nullptr;
    }
    return &AppCore::DataManager::Instance->DefaultPrefsManager();
}

std::string FloatText(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

// Truncated towards zero; values beyond the leaderboard's 64-bit range are held at its ends.
int64_t WholeScore(float score) {
    constexpr float limit = 9223372036854775808.0f;  // 2^63
    if (std::isnan(score)) return 0;
    if (score >= limit) return INT64_MAX;
    if (score <= -limit) return INT64_MIN;
    return static_cast<int64_t>(score);
}

}  // namespace

float ScoreManager::PlayerScore() const {
    auto* prefs = Prefs();
    return prefs ? prefs->GetFloat(AppCore::PrefsKey::PlayerScore_d_int, 0.0f) : 0.0f;
}

void ScoreManager::setPlayerScore(float value) {
    auto* prefs = Prefs();
    if (!prefs) return;
    // A NaN would slip past the clamp and wipe the saved balance for good.
    if (!std::isfinite(value)) {
        Engine::Debug::LogError("Vantora: coin balance of " + FloatText(value) +
                                " refused; the balance is kept");
        return;
    }
    float old = prefs->GetFloat(AppCore::PrefsKey::PlayerScore_d_int, 0.0f);
    float clamped = std::max(value, 0.0f);
    prefs->SetFloat(AppCore::PrefsKey::PlayerScore_d_int, clamped);
    OnPlayerScoreChanged.Invoke(old, clamped);
}

void ScoreManager::setLevelScore(float value) {
    float old = _levelScore;
    _levelScore = value;
    OnLevelScoreChanged.Invoke(old, value);
}

void ScoreManager::setDistanceScore(float value) {
    float old = _distanceScore;
    _distanceScore = value;
    OnDistanceScoreChange.Invoke(old, value);
}

void ScoreManager::Awake() {
    if (Instance && Instance != this) {
        Engine::Object::DestroyImmediate(this);
        return;
    }
    Instance = this;
    if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void ScoreManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ScoreManager::Add(float value) {
    setLevelScore(LevelScore() + value);
    setPlayerScore(PlayerScore() + value);
}

void ScoreManager::AddPlayerScore(float value) {
    setPlayerScore(PlayerScore() + value);
}

void ScoreManager::AddDistanceScore(float value) {
    setDistanceScore(DistanceScore() + value);
}

void ScoreManager::SubstractFromPlayerScore(float value) {
    setPlayerScore(PlayerScore() - value);
}

void ScoreManager::DoubleLastScore() {
    setPlayerScore(PlayerScore() + LevelScore());
    setLevelScore(LevelScore() * 2);
    ReportScore(PlayerScore());
}

void ScoreManager::ReportScore(float score) {
    Engine::Debug::Log("Vantora: Try to report score = " + FloatText(score));
    // Not kept for later: a report while signed out is simply lost.
    if (LeaderboardsManager::IsInitialized())
        LeaderboardsManager::Instance->ReportScore(kLeaderboardName, WholeScore(score));
}

void ScoreManager::SetGameState(GameState gameState) {
    switch (gameState) {
        case GameState::WaitingInput:
            // Silent: every display resets itself on this state.
            _levelScore = 0;
            _distanceScore = 0;
            break;
        case GameState::Win:
            setPlayerScore(PlayerScore() + DistanceScore());
            // The state machine has already raised the level: this is the completed level counted from 1.
            AnalyticsManager::SendLevelCompletedEvent(GameManager::Level());
            ReportScore(PlayerScore());
            break;
        case GameState::Lose:
            AnalyticsManager::SendLevelFailedEvent(GameManager::Level());
            ReportScore(PlayerScore());
            break;
        case GameState::Gameplay:
        case GameState::Pause:
        case GameState::Tutorial:
            break;
    }
}

void ScoreManager::OnRewardedAdsClosed(bool success, RewardType rewardType) {
    if (success && rewardType == RewardType::DoubleCoins) DoubleLastScore();
}

}  // namespace Vantora
