#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/ui/ScoreType.h"

namespace Engine {
class Text;
}

namespace Vantora {

// A score counted on a result page: up from 0 after a win, and the distance down to 0 after a loss.
class FinishScoreText final : public Engine::Behaviour, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;
    ScoreType _scoreType{};
    Engine::Ref<Engine::Text> _text;
    float _animationDuration = 0;

    template <typename V>
    void Fields(V& v) {
        v.Order("FinishScoreText", _order);
        v("_scoreType", _scoreType);
        v("_text", _text);
        v("_animationDuration", _animationDuration, 0, 10);
        v.Optional("_countDelay", _countDelay, 0, 10);
    }
    // A change on the page (x2 COINS) counts after this many seconds, once the coins have landed.
    float _countDelay = 0;

    int32_t Order() const override { return _order; }
    void SetGameState(GameState gameState) override;
    void UpdateScoreText(bool success);
    void UpdateScore(float prevScore, float currScore, float delay = 0);
    void ResetData();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Engine::Tween> _tweens;
};

}  // namespace Vantora
