#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "framework/services/ServiceInstance.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/score/IScoreManager.h"
#include "game/services/RewardType.h"

namespace Vantora {

// The three scores: the saved coin balance, the ring points of this attempt and its distance points.
// Rings pay into the balance at once; distance pays only on a win. Lives for the whole run.
class ScoreManager final : public Engine::Behaviour, public IGameStateTrackable, public IScoreManager {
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

    static inline AppCore::ServiceInstance<IScoreManager, NullScoreManager> Instance;
    // The registered manager itself, for the texts that follow its events; nullptr while none is.
    static ScoreManager* Live() {
        return Instance.Exists() ? dynamic_cast<ScoreManager*>(&Instance.Get()) : nullptr;
    }

    // The most coins a balance holds; a saved balance beyond it is not one the game wrote.
    static constexpr float MaxBalance = 1e9f;

    // Never below 0 nor above MaxBalance.
    float PlayerScore() const override;
    float LevelScore() const override { return _levelScore; }
    void setLevelScore(float value);
    float DistanceScore() const override { return _distanceScore; }
    void setDistanceScore(float value);
    int32_t Order() const override { return _order; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Add(float value) override;
    void AddPlayerScore(float value) override;
    void AddDistanceScore(float value) override;
    void SubstractFromPlayerScore(float value) override;
    void DoubleLastScore() override;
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
