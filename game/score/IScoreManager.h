#pragma once

namespace Vantora {

// The scores as the rest of the game reaches them (ScoreManager::Instance).
class IScoreManager {
public:
    virtual ~IScoreManager() = default;
    // The coin balance, kept in the saved data.
    virtual float PlayerScore() const = 0;
    virtual float LevelScore() const = 0;
    virtual float DistanceScore() const = 0;
    // Ring points: the level score first, then the balance.
    virtual void Add(float value) = 0;
    virtual void AddPlayerScore(float value) = 0;
    virtual void AddDistanceScore(float value) = 0;
    virtual void SubstractFromPlayerScore(float value) = 0;
    // Credits this attempt's ring points a second time and shows the level score doubled.
    virtual void DoubleLastScore() = 0;
};

// Answers while no ScoreManager is registered: the saved balance as it stands, nothing counted for
// an attempt, and points that arrive are dropped.
class NullScoreManager final : public IScoreManager {
public:
    float PlayerScore() const override;
    float LevelScore() const override { return 0; }
    float DistanceScore() const override { return 0; }
    void Add(float) override {}
    void AddPlayerScore(float) override {}
    void AddDistanceScore(float) override {}
    void SubstractFromPlayerScore(float) override {}
    void DoubleLastScore() override {}
};

}  // namespace Vantora
