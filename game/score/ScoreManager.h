#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/services/RewardType.h"

namespace Vantora {

// The three scores: the saved coin balance, the ring points of this attempt and its distance points.
// Rings pay into the balance at once; distance pays only on a win. Lives for the whole run.
class ScoreManager final : public Engine::Behaviour, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;

    template <typename V>
    void Fields(V& v) {
        v.Order("ScoreManager", _order);
    }

    // (old value, new value), raised by every write, also when the value is unchanged.
    Engine::Event<float, float> OnLevelScoreChanged;
    Engine::Event<float, float> OnDistanceScoreChange;
    Engine::Event<float, float> OnPlayerScoreChanged;

    static ScoreManager* Instance;

    // The coin balance, kept in the saved data; never below 0.
    float PlayerScore() const;
    float LevelScore() const { return _levelScore; }
    void setLevelScore(float value);
    float DistanceScore() const { return _distanceScore; }
    void setDistanceScore(float value);
    int32_t Order() const override { return _order; }

    void Awake() override;
    void OnDestroy() override;

    // Ring points: the level score first, then the balance.
    void Add(float value);
    void AddPlayerScore(float value);
    void AddDistanceScore(float value);
    void SubstractFromPlayerScore(float value);
    // Credits this attempt's ring points a second time and shows the level score doubled.
    void DoubleLastScore();
    void ReportScore(float score);
    void SetGameState(GameState gameState) override;
    // Handler of the advertising service's rewarded-ad close.
    void OnRewardedAdsClosed(bool success, RewardType rewardType);

private:
    void setPlayerScore(float value);

    float _levelScore = 0;
    float _distanceScore = 0;
};

}  // namespace Vantora
