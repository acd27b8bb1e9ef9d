#include "game/score/ScoreManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "framework/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LeaderboardsManager.h"

namespace Vantora {

namespace {

constexpr const char* kLeaderboardName = "Score";

// The balance lives in the plain store.
AppCore::IPrefsManager& Prefs() {
    return AppCore::DataManager::Instance->DefaultPrefsManager();
}

std::string FloatText(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

// A balance outside 0..MaxBalance was not written by the game: it reads as the nearest end, once warned.
float SavedBalance() {
    constexpr AppCore::PrefsKey key = AppCore::PrefsKey::PlayerScore_d_int;
    const float saved = Prefs().GetFloat(key, 0.0f);
    const float balance = std::clamp(saved, 0.0f, ScoreManager::MaxBalance);
    if (balance != saved)
        Engine::PlayerPrefs::WarnAboutValue(AppCore::ToString(key),
                                            "is " + FloatText(saved) + ", outside the balance 0 to " +
                                                FloatText(ScoreManager::MaxBalance) + "; it reads as " +
                                                FloatText(balance));
    return balance;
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

float NullScoreManager::PlayerScore() const {
    return SavedBalance();
}

float ScoreManager::PlayerScore() const {
    return SavedBalance();
}

void ScoreManager::setPlayerScore(float value) {
    // A NaN would slip past the clamp and wipe the saved balance for good.
    if (!std::isfinite(value)) {
        Engine::Debug::LogError("Vantora: coin balance of " + FloatText(value) +
                                " refused; the balance is kept");
        return;
    }
    float old = SavedBalance();
    float clamped = std::clamp(value, 0.0f, MaxBalance);
    Prefs().SetFloat(AppCore::PrefsKey::PlayerScore_d_int, clamped);
    // Without the saved-data service the write was refused: there is no change to announce.
    if (AppCore::DataManager::Instance.Exists()) OnPlayerScoreChanged.Invoke(old, clamped);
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
    Instance.Claim(*this, AppCore::DuplicateRemoval::Component);
}

void ScoreManager::Start() {
    if (Instance.Exists() && &Instance.Get() == this)
        AdvertisementManager::Instance->OnRewardedAdClosed().Subscribe(
            [this](bool success, RewardType rewardType) { OnRewardedAdsClosed(success, rewardType); }, this);
}

void ScoreManager::OnDestroy() {
    AdvertisementManager::Instance->OnRewardedAdClosed().UnsubscribeOwner(this);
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
    Engine::PrefsBatch batch;
    setPlayerScore(PlayerScore() + LevelScore());
    setLevelScore(LevelScore() * 2);
    ReportScore(PlayerScore());
}

void ScoreManager::ReportScore(float score) {
    Engine::Debug::Log("Vantora: Try to report score = " + FloatText(score));
    // Not kept for later: a report while signed out is simply lost.
    if (LeaderboardsManager::IsSignedIn())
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
            AnalyticsManager::Instance->SendLevelCompletedEvent(GameManager::Level());
            ReportScore(PlayerScore());
            break;
        case GameState::Lose:
            AnalyticsManager::Instance->SendLevelFailedEvent(GameManager::Level());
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
