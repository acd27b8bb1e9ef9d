/*
 * Slides a panel between its shown and hidden heights and reports the end through a callback.
 * SetActive stops the tween in progress, starts a new one through AnimatePanel and, for an
 * immediate change, completes it on the spot.
 */
#include "game/ui/AnimatedPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "framework/utilities/TweenExtensions.h"

namespace Vantora {

using AppCore::TweenExtensions::KillIfPlaying;

void AnimatedPopup::Awake() {
    _rectTransform.Reset(gameObject()->GetComponent<Engine::RectTransform>());
}

void AnimatedPopup::SetActive(bool active, bool immediate, std::function<void()> callback) {
    // Stopped first, so that two tweens never pull the panel to different heights.
    KillIfPlaying(_tween);
    float target = active ? _activePositionBannerEnabled : _disabledPosition;
    Engine::Ease ease = active ? _easeShowAnimation : _easeHideAnimation;
    AnimatePanel(target, ease, std::move(callback));
    if (immediate) KillIfPlaying(_tween, true);
}

Engine::Tween AnimatedPopup::AnimatePanel(float yPosition, Engine::Ease ease,
                                          std::function<void()> callback) {
    // Calling an empty std::function throws, and ShowAnimation passes nullptr, hence the test.
    auto done = [callback = std::move(callback)] {
        if (callback) callback();
    };
    // Without a rectangle to move, a plain delay still brings the callback. It lasts the full
    // duration, the slide 0.85 of it: 0.4 seconds against 0.34.
    if (_useDelay || !_rectTransform)
        _tween = Engine::Tweens::DelayedCall(_animationDuration, done, true);
    else
        _tween = Engine::UITweens::AnchorPosY(_rectTransform.get(), yPosition, _animationDuration * 0.85f)
                     .SetEase(ease)
                     .SetUpdate(true)
                     .OnComplete(done);
    return _tween;
}

void AnimatedPopup::ShowAnimation(bool show, bool) {
    SetActive(show, false, nullptr);
}

}  // namespace Vantora
