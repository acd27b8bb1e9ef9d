/*
 * Declares two scene components that animate the interface: a level bar that hears game states,
 * and a scale pulse that does not. Both read their settings through Fields and keep a single tween
 * handle of their own.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/flow/IGameStateTrackable.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Vantora {

class PlayerMovement;

// The level's progress as a filled bar between the current and the next level numbers.
class ProgressBar final : public Engine::Behaviour, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;
    // Optional in the scene data, so it can be unset and has to be tested before use.
    Engine::Ref<PlayerMovement> _playerMovement;
    float _animationDuration = 0;
    Engine::Ref<Engine::Image> _progressImage;
    std::vector<Engine::Ref<Engine::Text>> _currLevelText;
    std::vector<Engine::Ref<Engine::Text>> _nextLevelText;

    template <typename V>
    void Fields(V& v) {
        v.Order("ProgressBar", _order);
        v.Optional("_playerMovement", _playerMovement);
        v("_animationDuration", _animationDuration, 0, 10);
        v("_progressImage", _progressImage);
        v("_currLevelText", _currLevelText);
        v("_nextLevelText", _nextLevelText);
        // Makes every index valid in _currLevelText valid in _nextLevelText too: 2 current and 3
        // next texts pass, 2 and 1 do not.
        v.Check(_nextLevelText.size() >= _currLevelText.size(), "_nextLevelText",
                "must be at least as long as _currLevelText");
    }

    // Comes from the scene data, unlike the fixed numbers LevelText and LevelCompletedText return.
    int32_t Order() const override { return _order; }
    void SetGameState(GameState gameState) override;
    void UpdateProgress(float progress);
    void ResetProgressBar();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Engine::Tween _tween;
};

// Pulses its object's scale, forever back and forth when looping.
class TextScaleAnimation final : public Engine::Behaviour {
public:
    // Scene data
    float _maxScale = 0;
    float _scaleDuration = 0;
    bool _loop = false;

    template <typename V>
    void Fields(V& v) {
        // The zero defaults are not meant to be kept: these fields are read as required ones, not
        // through Optional.
        v("_maxScale", _maxScale, 0, 10);
        v("_scaleDuration", _scaleDuration, 0, 10);
        v("_loop", _loop);
    }

    void Start() override;
    void PlayAnimation();

private:
    Engine::Tween _tween;
};

}  // namespace Vantora
