#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
}

namespace AppCore {

// A piece of the canvas that is shown and hidden with the elements nested in it, and says when it
// was shown and when its animation has run out. Every element starts hidden.
class UIElement : public Engine::Behaviour {
public:
    // Scene data
    std::vector<Engine::Ref<UIElement>> _nested;

    template <typename V>
    void Fields(V& v) {
        v.Optional("_nested", _nested);
    }

    bool Shown() const { return _shown; }
    // The only way to change Shown. Raises OnShowEvent before anything else moves.
    void Show(bool show, bool immediate);
    // The longest of the nested elements' durations; 0 without any.
    virtual float AnimationDuration() const;

    UIElement* GetNestedByName(const std::string& name) const;
    bool ContainsNested(const UIElement* element) const;
    bool AddNested(UIElement* element);
    bool RemoveNested(const UIElement* element);

    Engine::Event<bool> OnShowEvent;
    Engine::Event<bool> OnAnimationCompleteEvent;

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void OnAwakeHandler() {}
    virtual void OnDestroyHandler() {}
    // Instant: the canvas group (or, without one, the object itself) on or off.
    virtual void ShowAnimation(bool show, bool immediate);
    void InvokeAnimCompleteEvent(bool show);
    // Looked up again while none is stored.
    Engine::CanvasGroup* canvasGroup();

    bool _shown = false;
    Engine::Tween _delayCompleteTween;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
};

}  // namespace AppCore
