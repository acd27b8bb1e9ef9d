/*
 * Declares the waiting overlay as an interface, an implementation that does nothing, and the scene
 * component that does the work. Callers go through the static Instance, which is typed to the
 * interface, so they need not know which of the two answers.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/services/ServiceInstance.h"
#include "game/ui/ResultType.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Vantora {

class AnimatedPopup;

// The screen-wide overlay that takes every touch while the game waits for a service or a purchase.
class IPanelRaycastBlocker {
public:
    virtual ~IPanelRaycastBlocker() = default;
    virtual Engine::Tween Show(bool showProcessText) = 0;
    virtual void Hide() = 0;
    // Unknown hides straight away, without showing a result.
    virtual void Hide(ResultType result) = 0;
};

// Show returns a default tween with no fade behind it, so callers must not rely on its completion.
class NullPanelRaycastBlocker final : public IPanelRaycastBlocker {
public:
    Engine::Tween Show(bool) override { return {}; }
    void Hide() override {}
    void Hide(ResultType) override {}
};

class PanelRaycastBlocker final : public Engine::Behaviour, public IPanelRaycastBlocker {
public:
    // Being inline, this is one object for the whole program without a definition in a source
    // file.
    static inline AppCore::ServiceInstance<IPanelRaycastBlocker, NullPanelRaycastBlocker> Instance;

    // Scene data
    float _maxAlpha = 0;
    // Used for the fade in and the fade out alike.
    float _fadeDuration = 0;
    // How long a result stays up.
    float _delay = 0;
    Engine::Ref<Engine::GameObject> _waitingText;
    // Carries the result: Show puts it away and Hide with a result brings it in.
    Engine::Ref<AnimatedPopup> _animatedPopup;
    Engine::Ref<Engine::Image> _resultImageGo;
    Engine::Ref<Engine::Text> _resultText;

    template <typename V>
    void Fields(V& v) {
        v("_maxAlpha", _maxAlpha, 0, 1);
        v("_fadeDuration", _fadeDuration, 0, 10);
        v("_delay", _delay, 0, 60);
        v("_waitingText", _waitingText);
        v("_animatedPopup", _animatedPopup);
        v("_resultImageGo", _resultImageGo);
        v("_resultText", _resultText);
    }
    // Drawn shapes, set by the builder.
    std::shared_ptr<Engine::Sprite> _successSprite, _failSprite;

    // The canvas group stands for both components. If the object has none, this stays false and
    // each Show or Hide looks again.
    bool IsInitialized() const { return static_cast<bool>(_canvasGroup); }

    void Awake() override;
    void Start() override;

    Engine::Tween Show(bool showProcessText) override;
    void Hide() override;
    void Hide(ResultType result) override;

private:
    void Initialize();
    Engine::Tween PlayAnimation(bool active, std::function<void()> callback);
    void SetCanvasGroup(bool active);

    Engine::Ref<Engine::Image> _imageBG;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    // Either the running fade or the wait before a result closes.
    Engine::Tween _tween;
};

}  // namespace Vantora
