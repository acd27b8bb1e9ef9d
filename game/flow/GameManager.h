#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "framework/services/ServiceInstance.h"
#include "game/flow/GameState.h"
#include "game/flow/IGameManager.h"

namespace Vantora {

// The hub: the one game state, the player's space and the saved level, and the two broadcasts
// (state changes in Order, UI button actions) through which the rest of the game learns what happens.
class GameManager final : public Engine::Behaviour, public IGameManager {
public:
    static inline AppCore::ServiceInstance<IGameManager, NullGameManager> Instance;

    // Scene data
    // Seconds the camera holds on the crash before the Lose page covers it (game time).
    float _losePageDelay = 0;
    // Seconds between the win and its page, so the finish gate's burst is seen first; the state
    // itself changes at once.
    float _winPageDelay = 0;

    template <typename V>
    void Fields(V& v) {
        v("_losePageDelay", _losePageDelay, 0, 10);
        v("_winPageDelay", _winPageDelay, 0, 10);
    }

    GameState CurrentGameState() const override { return _currentGameState; }
    PlayerSpace CurrentPlayerSpace() const override { return _currentPlayerSpace; }
    void setCurrentPlayerSpace(PlayerSpace space) override { _currentPlayerSpace = space; }

    // The highest level: courses stop growing long before it, and a win there keeps it.
    static constexpr int32_t MaxLevel = 9999;

    // The saved 0-based level, kept within 0 to MaxLevel (a saved value outside reads as the nearest end).
    static int32_t Level();
    static void setLevel(int32_t value);

    void Awake() override;
    void OnDestroy() override;

    void SetGameState(GameState gameState) override;
    void TrackUIButtonAction(UIButtonType uiButtonType) override;
    // Leaves the tutorial silently: no page, no broadcast.
    void SkiPTutorial() override;
    float LosePageDelay() const override { return _losePageDelay; }
    bool LevelStarting() const override { return _levelStarting; }

    // Every component of the loaded scenes on an active object that implements T, in search order.
    template <typename T>
    static std::vector<T*> GetObjectsOfType() {
        return Engine::FindObjectsOfType<T>();
    }

private:
    void BroadcastGameState(GameState gameState);
    void BroadcastUIButtonAction(UIButtonType uiButtonType);

    bool _levelStarting = false;
    // The Lose or Win page waiting for its moment; any state change takes it back.
    Engine::Tween _pageTween;
    GameState _currentGameState = GameState::WaitingInput;
    PlayerSpace _currentPlayerSpace = PlayerSpace::MainWorld;
};

}  // namespace Vantora
