/*
 * Ties the loading screen to the scene service. Awake subscribes to the three scene events, and
 * each handler calls the subclass hook; the start and end handlers then fade the screen through
 * Show. OnDestroy stops the fade and drops the subscriptions.
 */
#include "framework/scenes/LoadingCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "framework/scenes/SceneManager.h"

namespace AppCore {

void LoadingCanvas::Awake() {
    if (!Instance.Claim(*this, DuplicateRemoval::SceneObject)) return;
    ISceneManager& scenes = SceneManager::Instance.Get();
    scenes.OnSceneLoadStartedEvent().Subscribe([this](SceneName name) { OnSceneLoadStartedHandler(name); },
                                               this);
    scenes.OnSceneLoadPercentChangedEvent().Subscribe(
        [this](float percent) { OnSceneLoadPercentChangedHandler(percent); }, this);
    scenes.OnSceneLoadEndedEvent().Subscribe(
        [this](LoadSceneResult result, SceneName name) { OnSceneLoadEndedHandler(result, name); }, this);
    // Reached only by the copy that won the claim; a refused duplicate has no subscriptions for
    // OnDestroy to undo.
    _subscribed = true;
}

void LoadingCanvas::OnDestroy() {
    _tween.Kill(false);
    if (!_subscribed || !SceneManager::Instance.Exists()) return;
    ISceneManager& scenes = SceneManager::Instance.Get();
    scenes.OnSceneLoadStartedEvent().UnsubscribeOwner(this);
    scenes.OnSceneLoadPercentChangedEvent().UnsubscribeOwner(this);
    scenes.OnSceneLoadEndedEvent().UnsubscribeOwner(this);
}

void LoadingCanvas::Show(bool show, bool immediate) {
    _shown = show;
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<Engine::CanvasGroup>();
    // A hidden screen lets every touch through to the game below.
    group->setBlocksRaycasts(show);
    // Two fades must not write the same alpha. An interrupted change calls Show(false) and then
    // Show(true) straight away, so the fade to 0 is stopped before the fade to 1 starts.
    _tween.Kill(false);
    float alpha = show ? 1.0f : 0.0f;
    if (immediate || _fadeDuration <= 0)
        group->setAlpha(alpha);
    else
        _tween = Engine::UITweens::Fade(group, alpha, _fadeDuration).SetUpdate(true);
}

void LoadingCanvas::OnSceneLoadStartedHandler(SceneName sceneName) {
    // The hook goes first, so a progress bar is already back at 0 when the screen starts to
    // appear.
    OnSceneLoadStarted(sceneName);
    Show(true, false);
}

void LoadingCanvas::OnSceneLoadPercentChangedHandler(float percent) {
    OnSceneLoadPercentChanged(percent);
}

void LoadingCanvas::OnSceneLoadEndedHandler(LoadSceneResult loadSceneResult, SceneName sceneName) {
    OnSceneLoadEnded(loadSceneResult, sceneName);
    Show(false, false);
}

}  // namespace AppCore
