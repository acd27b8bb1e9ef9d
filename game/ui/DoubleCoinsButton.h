#pragma once

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIElement.h"
#include "game/services/RewardType.h"

namespace Engine {
class Button;
}

namespace Vantora {

// The win page's offer to double the level's coins for a rewarded advertisement. It only asks for
// the advertisement; the score manager doubles on the close. Visible only while an advertisement is
// ready and the level earned coins; once clicked it stays off until the win page shows again.
class DoubleCoinsButton final : public AppCore::UIElement {
public:
    // Scene data
    float _animationDuration = 0;
    float _minScale = 0;
    float _maxScale = 0;

    template <typename V>
    void Fields(V& v) {
        v("_animationDuration", _animationDuration, 0, 10);
        v("_minScale", _minScale, 0, 10);
        v("_maxScale", _maxScale, 0, 10);
        UIElement::Fields(v);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    // Run as its page shows or hides it.
    void ShowAnimation(bool show, bool immediate) override;
    void TryDoubleCoins();
    void RewardedCallback(bool success, RewardType rewardType);

    bool Available() const;

private:
    void SetAvailable(bool available);
    void PlayAnimation(bool active);

    Engine::Ref<Engine::Button> _button;
    Engine::Tween _tween;
};

}  // namespace Vantora
