#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "framework/scenes/SceneName.h"
#include "framework/services/ServiceInstance.h"

namespace AppCore {

// Marks the live loading screen.
class ILoadingCanvas {
public:
    virtual ~ILoadingCanvas() = default;
};
class NullLoadingCanvas final : public ILoadingCanvas {};

// The screen shown while a scene loads: it follows the scene service's three events, shows itself
// when a change starts and hides when it ends. It covers the screen from the moment it is made,
// since start-up makes it to hide the first load. Lives for the whole run.
class LoadingCanvas : public Engine::Behaviour, public ILoadingCanvas {
public:
    static inline ServiceInstance<ILoadingCanvas, NullLoadingCanvas> Instance;

    // Scene data
    float _fadeDuration = 0;

    template <typename V>
    void Fields(V& v) {
        v("_fadeDuration", _fadeDuration, 0, 10);
    }

    void Awake() final;
    void OnDestroy() final;

    // Fades the screen in or out (real time, so a paused game still sees it); `immediate` jumps.
    void Show(bool show, bool immediate);
    bool Shown() const { return _shown; }

    void OnSceneLoadStartedHandler(SceneName sceneName);
    void OnSceneLoadPercentChangedHandler(float percent);
    void OnSceneLoadEndedHandler(LoadSceneResult loadSceneResult, SceneName sceneName);

protected:
    virtual void OnSceneLoadStarted(SceneName sceneName) {}
    virtual void OnSceneLoadPercentChanged(float percent) {}
    virtual void OnSceneLoadEnded(LoadSceneResult loadSceneResult, SceneName sceneName) {}

private:
    bool _shown = true;
    bool _subscribed = false;
    Engine::Tween _tween;
};

}  // namespace AppCore
