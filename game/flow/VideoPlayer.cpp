/*
 * Loads the next scene when an unscaled delay runs out or on a left click, Space, Enter or Escape,
 * whichever comes first.
 */
#include "game/flow/VideoPlayer.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace Vantora {

void VideoPlayer::Start() {
    Engine::Ref<VideoPlayer> self(this);
    _delay = Engine::Tweens::DelayedCall(
        _delaySceneLoad,
        [self] {
            if (self) self->LoadNextScene();
        },
        /*ignoreTimeScale=*/true);
}

void VideoPlayer::Update() {
    using Engine::Input;
    using Engine::Key;
    if (Input::GetMouseButtonDown(0) || Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter) ||
        Input::GetKeyDown(Key::Escape))
        LoadNextScene();
}

void VideoPlayer::OnDestroy() {
    _delay.Kill(false);
}

void VideoPlayer::LoadNextScene() {
    // The timer and repeated presses can all arrive here; only the first call loads the scene.
    if (_loading) return;
    _loading = true;
    _delay.Kill(false);
    Engine::SceneManager::LoadScene(_sceneName);
}

}  // namespace Vantora
