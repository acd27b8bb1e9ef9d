#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "framework/ui/UIElement.h"

namespace Vantora {

class AnimatedPopup;

// The game's panel: a canvas group switched with its elements, and an optional sliding popup that
// decides when it becomes usable.
class UIPanel : public AppCore::UIElement {
public:
    // Scene data
    std::vector<Engine::Ref<AppCore::UIElement>> _initializedUIElements;
    Engine::Ref<AnimatedPopup> _animatedPopup;

    template <typename V>
    void Fields(V& v) {
        v.Optional("_initializedUIElements", _initializedUIElements);
        v.Optional("_animatedPopup", _animatedPopup);
        UIElement::Fields(v);
    }

    // Its own creation step: nothing (the base step does not run).
    void Awake() override {}
    void OnEnable() override;

    void SetActive(bool active);

protected:
    void ShowAnimation(bool show, bool immediate) override;
    virtual void SetPanelActive(bool active);
    virtual void SetPanelActive(bool active, bool immediate);
    virtual void ShowAnimationCompleted() {}
    virtual void HideAnimationCompleted() {}

    void ShowPanel(bool immediate);
    void HidePanel(bool immediate);

private:
    void SetCanvasGroup(bool active);
};

}  // namespace Vantora
