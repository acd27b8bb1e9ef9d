#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/flow/IGameStateTrackable.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine
namespace AppCore {
class Pool;
}

namespace Vantora {

class AnimatedScoreText;

// The coin balance on the HUD: counts to each new balance in flight and sends up a floating amount.
class ScoreText final : public Engine::Behaviour, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;
    Engine::Ref<Engine::Text> _text;
    float _animationDuration = 0;
    int32_t _maxAnimatedScoreTextsCount = 0;
    Engine::Ref<Engine::GameObject> _visuals;
    float _minMillisecondsFromLastText = 0;
    // Outside the flight a rise of the balance counts up after this many seconds, once the coins
    // sent to the counter have landed; 0: the new balance shows at once.
    float _countDelay = 0;

    template <typename V>
    void Fields(V& v) {
        v.Order("ScoreText", _order);
        v("_text", _text);
        v("_animationDuration", _animationDuration, 0, 10);
        v("_maxAnimatedScoreTextsCount", _maxAnimatedScoreTextsCount, 0, 100);
        v("_visuals", _visuals);
        v("_minMillisecondsFromLastText", _minMillisecondsFromLastText, 0, 60000);
        v.Optional("_countDelay", _countDelay, 0, 10);
    }
    // Set by the builder, which makes the pool.
    Engine::Ref<AppCore::Pool> _animatedScoreTextPool;

    int32_t Order() const override { return _order; }
    void SetGameState(GameState gameState) override;
    void UpdateScore(float score);
    void ScoreChanged(float prevValue, float currValue);
    void ReturnToPool(AnimatedScoreText* text);
    size_t LiveTexts() const { return _animatedScoreTexts.size(); }

    void Start() override;
    void OnDestroy() override;

private:
    // Seconds of real time; the earliest moment until the first text.
    double _lastTimeTextSpawned = -1e300;
    Engine::Tween _tween;
    std::vector<Engine::Ref<AnimatedScoreText>> _animatedScoreTexts;
};

}  // namespace Vantora
