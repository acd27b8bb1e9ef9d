#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace Vantora {

// The splash step: opens the next scene once `_delaySceneLoad` seconds of real time have passed,
// replacing the splash. What plays meanwhile is the splash scene's own content; a key or a click
// skips the wait.
class VideoPlayer final : public Engine::Behaviour {
public:
    // Scene data
    float _delaySceneLoad = 0;
    std::string _sceneName;

    template <typename V>
    void Fields(V& v) {
        v("_delaySceneLoad", _delaySceneLoad, 0, 60);
        v("_sceneName", _sceneName);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the next scene now; later calls do nothing.
    void LoadNextScene();

private:
    Engine::Tween _delay;
    bool _loading = false;
};

}  // namespace Vantora
