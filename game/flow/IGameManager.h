#pragma once

#include "game/flow/GameState.h"

namespace Vantora {

// The hub as the rest of the game calls it (GameManager::Instance).
class IGameManager {
public:
    virtual ~IGameManager() = default;
    virtual GameState CurrentGameState() const = 0;
    virtual PlayerSpace CurrentPlayerSpace() const = 0;
    virtual void setCurrentPlayerSpace(PlayerSpace space) = 0;
    virtual void SetGameState(GameState gameState) = 0;
    virtual void TrackUIButtonAction(UIButtonType uiButtonType) = 0;
    virtual void SkiPTutorial() = 0;
    // Seconds from a loss to its page: the crash is watched first.
    virtual float LosePageDelay() const { return 0; }
    // From StartGame until the camera's flight to the level ends the wait.
    virtual bool LevelStarting() const { return false; }
};

// Answers while no GameManager is registered: the launch state, and nobody to change it.
class NullGameManager final : public IGameManager {
public:
    GameState CurrentGameState() const override { return GameState::WaitingInput; }
    PlayerSpace CurrentPlayerSpace() const override { return PlayerSpace::MainWorld; }
    void setCurrentPlayerSpace(PlayerSpace) override {}
    void SetGameState(GameState) override {}
    void TrackUIButtonAction(UIButtonType) override {}
    void SkiPTutorial() override {}
};

}  // namespace Vantora
