#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIElement.h"

namespace Engine {
class RectTransform;
}

namespace Vantora {

// A rectangle that slides up into view and down out of it, in real time (it plays while paused).
class AnimatedPopup final : public AppCore::UIElement {
public:
    // Scene data
    Engine::Ease _easeShowAnimation{};
    Engine::Ease _easeHideAnimation{};
    float _animationDuration = 0;
    float _disabledPosition = 0;
    // Leaves room for the banner at the bottom of the screen.
    float _activePositionBannerEnabled = 0;
    // Stands still; only its callbacks wait for the animation time.
    bool _useDelay = false;

    template <typename V>
    void Fields(V& v) {
        v("_easeShowAnimation", _easeShowAnimation);
        v("_easeHideAnimation", _easeHideAnimation);
        v("_animationDuration", _animationDuration, 0, 10);
        v("_disabledPosition", _disabledPosition, -10000, 10000);
        v("_activePositionBannerEnabled", _activePositionBannerEnabled, -10000, 10000);
        v.Optional("_useDelay", _useDelay);
        UIElement::Fields(v);
    }

    void Awake() override;
    // Immediate: lands on the target and runs `callback` before returning.
    void SetActive(bool active, bool immediate, std::function<void()> callback);

protected:
    void ShowAnimation(bool show, bool immediate) override;

private:
    Engine::Tween AnimatePanel(float yPosition, Engine::Ease ease, std::function<void()> callback);

    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Tween _tween;
};

}  // namespace Vantora
