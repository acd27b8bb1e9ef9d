/*
 * Runs the waiting overlay by pairing a background fade with a canvas group that takes the
 * touches. Show and both forms of Hide end up in PlayAnimation and share one tween, so a new
 * request replaces the one in progress. Hide with a known result first puts up the popup with its
 * icon and text, and starts closing after a delay.
 */
#include "game/ui/PanelRaycastBlocker.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "framework/utilities/TweenExtensions.h"
#include "game/ui/AnimatedPopup.h"

namespace Vantora {

void PanelRaycastBlocker::Awake() {
    // The overlay lives in its canvas; the canvas decides how long it lives.
    if (!Instance.Claim(*this, AppCore::DuplicateRemoval::Component, AppCore::InstanceLifetime::Scene))
        return;
    Initialize();
}

void PanelRaycastBlocker::Start() {
    SetCanvasGroup(false);
}

void PanelRaycastBlocker::Initialize() {
    _imageBG.Reset(gameObject()->GetComponent<Engine::Image>());
    _canvasGroup.Reset(gameObject()->GetComponent<Engine::CanvasGroup>());
}

Engine::Tween PanelRaycastBlocker::PlayAnimation(bool active, std::function<void()> callback) {
    _tween.Kill();
    Engine::Image* bg = _imageBG.get();
    if (!bg) return {};
    Engine::Color c = bg->color();
    // The fade starts from the opposite end, not from the current alpha: from 0 when showing and
    // from _maxAlpha when hiding.
    c.a = active ? 0 : _maxAlpha;
    bg->setColor(c);
    _tween = Engine::UITweens::Fade(bg, active ? _maxAlpha : 0.0f, _fadeDuration)
                 .SetUpdate(true)
                 .OnComplete([callback = std::move(callback)] {
                     // Callers may pass no callback, and calling an empty std::function would
                     // throw.
                     if (callback) callback();
                 });
    return _tween;
}

void PanelRaycastBlocker::SetCanvasGroup(bool active) {
    if (!_canvasGroup) return;
    _canvasGroup->setAlpha(active ? 1.0f : 0.0f);
    _canvasGroup->setBlocksRaycasts(active);
    _canvasGroup->setInteractable(active);
}

Engine::Tween PanelRaycastBlocker::Show(bool showProcessText) {
    // Fetches the components here if Awake has not done so yet.
    if (!IsInitialized()) Initialize();
    // An unwanted label goes at once, while a wanted one is switched on only when the fade has
    // finished.
    if (!showProcessText && _waitingText) _waitingText->SetActive(false);
    if (_animatedPopup) _animatedPopup->SetActive(false, true, nullptr);
    // Touches are taken from the first moment of the fade, not from its end.
    SetCanvasGroup(true);
    Engine::Ref<Engine::GameObject> waiting = _waitingText;
    return PlayAnimation(true, [waiting, showProcessText] {
        if (waiting) waiting->SetActive(showProcessText);
    });
}

void PanelRaycastBlocker::Hide() {
    if (!IsInitialized()) Initialize();
    _tween.Kill();
    // The overlay may be gone before the fade ends, so the callback holds a Ref and tests it.
    // Touches stay blocked until then.
    Engine::Ref<PanelRaycastBlocker> self(this);
    PlayAnimation(false, [self] {
        if (self) self->SetCanvasGroup(false);
    });
}

void PanelRaycastBlocker::Hide(ResultType result) {
    if (!IsInitialized()) Initialize();
    _tween.Kill();
    Engine::Ref<PanelRaycastBlocker> self(this);
    auto off = [self] {
        if (self) self->SetCanvasGroup(false);
    };
    // With no outcome to show, this does the same as the plain Hide.
    if (result == ResultType::Unknown) {
        PlayAnimation(false, off);
        return;
    }
    bool success = result == ResultType::Success;
    if (_resultImageGo) {
        _resultImageGo->setSprite(success ? _successSprite : _failSprite);
        _resultImageGo->setColor(success ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 0, 0, 1});
    }
    if (_resultText) _resultText->setText(success ? "SUCCESS" : "FAIL");
    if (_animatedPopup) _animatedPopup->SetActive(true, true, nullptr);
    // Kept in _tween, so another Show or Hide during the wait cancels the pending close.
    _tween = Engine::Tweens::DelayedCall(
        _delay,
        [self, off] {
            if (!self) return;
            self->PlayAnimation(false, off);
            if (self->_animatedPopup)
                self->_animatedPopup->SetActive(false, false, [self, off] {
                    if (self) self->PlayAnimation(false, off);
                });
        },
        true);
}

}  // namespace Vantora
