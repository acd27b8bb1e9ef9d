#pragma once

#include "engine/scene/Object.h"
#include "framework/scenes/LoadingCanvas.h"

namespace Engine {
class Image;
}

namespace AppCore {

// The stock loading screen: a bar whose fill shows the load's progress.
class DefaultLoadingCanvas final : public LoadingCanvas {
public:
    // Scene data
    Engine::Ref<Engine::Image> _loadingBar;

    template <typename V>
    void Fields(V& v) {
        LoadingCanvas::Fields(v);
        v("_loadingBar", _loadingBar);
    }

protected:
    void OnSceneLoadStarted(SceneName sceneName) override;
    void OnSceneLoadPercentChanged(float percent) override;
    void OnSceneLoadEnded(LoadSceneResult loadSceneResult, SceneName sceneName) override;
};

}  // namespace AppCore
