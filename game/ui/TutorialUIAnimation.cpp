/*
 * Runs the touch hint of level 0. Start puts the game into the Tutorial state and, after a delay,
 * PlayTutorialAnimation fades and slides the finger in, then schedules the effect image and the
 * endless finger path. A touch goes through Dismiss, which stops the motion, hides the hint and
 * tells the game manager to move on. Tweens gather in _tweens so that ResetData and Dismiss can
 * kill them together.
 */
#include "game/ui/TutorialUIAnimation.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "framework/utilities/TweenExtensions.h"
#include "game/flow/GameManager.h"
#include "game/ui/ProgressBar.h"

namespace Vantora {

void TutorialUIAnimation::Start() {
    const int32_t level = GameManager::Level();
    gameObject()->SetActive(level == 0);
    if (_textScaleAnimation) _textScaleAnimation->gameObject()->SetActive(level != 0);
    // Must be read before ResetData, which writes this position back to the finger.
    if (_fingerRectTr) _defaultFingerTrAnchoredPos = _fingerRectTr->anchoredPosition();
    if (level != 0) return;
    ResetData();
    GameManager::Instance->SetGameState(GameState::Tutorial);
    Engine::Ref<TutorialUIAnimation> self(this);
    _tweens.push_back(Engine::Tweens::DelayedCall(
        _startDelay,
        [self] {
            if (self) self->PlayTutorialAnimation();
        },
        true));
}

void TutorialUIAnimation::StopFinger() {
    if (_fingerMoving) StopRoutine(_fingerMovingRoutine);
    _fingerMoving = false;
}

void TutorialUIAnimation::ResetData() {
    for (const Engine::Tween& tween : _tweens) AppCore::TweenExtensions::KillIfPlaying(tween);
    _tweens.clear();
    StopFinger();
    // The blink is not kept in _tweens, so it is killed by its target instead.
    if (_tutorialText) Engine::Tweens::Kill(static_cast<const Engine::Graphic*>(_tutorialText.get()));
    const Engine::Color hidden{1, 1, 1, 0};
    if (_fingerRectTr) {
        _fingerRectTr->setAnchoredPosition(_defaultFingerTrAnchoredPos);
        if (auto* finger = _fingerRectTr->gameObject()->GetComponent<Engine::Image>())
            finger->setColor(hidden);
    }
    if (_effectImage) _effectImage->setColor(hidden);
    // The hint keeps its themed colour; only its alpha blinks.
    if (_tutorialText) {
        Engine::Color text = _tutorialText->color();
        text.a = 0;
        _tutorialText->setColor(text);
    }
}

void TutorialUIAnimation::PlayTutorialAnimation() {
    if (_fingerRectTr) {
        if (auto* finger = _fingerRectTr->gameObject()->GetComponent<Engine::Image>())
            _tweens.push_back(
                Engine::UITweens::ColorTo(finger, Engine::Color::white(), _fingerMoveToActivePosAnimDuration)
                    .SetEase(Engine::Ease::Linear));
        _tweens.push_back(Engine::UITweens::AnchorPosY(_fingerRectTr.get(),
                                                       _activeTutorialVerticalAnchoredPosition,
                                                       _fingerMoveToActivePosAnimDuration)
                              .SetEase(Engine::Ease::Linear));
    }
    // The delayed calls hold a reference they can test, as the hint may be gone when they fire.
    Engine::Ref<TutorialUIAnimation> self(this);
    _tweens.push_back(Engine::Tweens::DelayedCall(
        _delayBeforeEffectAnimation,
        [self] {
            if (!self || !self->_effectImage) return;
            // Added to the list from inside the callback, so a touch during the fade still stops
            // it.
            self->_tweens.push_back(Engine::UITweens::ColorTo(self->_effectImage.get(),
                                                              Engine::Color::white(),
                                                              self->_effectColorAnimationDuration)
                                        .SetEase(Engine::Ease::Linear));
        },
        true));
    // Counted from the same moment as the effect's delay, not from its end.
    _tweens.push_back(Engine::Tweens::DelayedCall(
        _delayBeforeFingerInfinityMoving,
        [self] {
            if (!self) return;
            self->_fingerMovingRoutine = self->StartRoutine(self->MoveFingerAlongPath());
            self->_fingerMoving = true;
        },
        true));
    // Starts from the zero alpha left by ResetData and swings between 0 and 1 without end.
    if (_tutorialText)
        Engine::UITweens::Fade(_tutorialText.get(), 1, _blinkingDuration)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Yoyo);
}

// Horizontal motion runs at half the vertical rate, which gives a figure-eight lying on its side.
// With p = _timer * _speed, p = pi puts the finger at full _xScale and zero height, p = 2 pi
// brings it back through the origin, and the left loop closes at 4 pi. The loop has no exit of its
// own; StopFinger ends it.
Engine::Routine TutorialUIAnimation::MoveFingerAlongPath() {
    _timer = 0;
    const Engine::Vector2 origin = _fingerRectTr ? _fingerRectTr->anchoredPosition() : Engine::Vector2{};
    while (true) {
        if (_fingerRectTr)
            _fingerRectTr->setAnchoredPosition(origin +
                                               Engine::Vector2{std::sin(_timer * 0.5f * _speed) * _xScale,
                                                               -std::sin(_timer * _speed) * _yScale});
        // Advances per frame, not per second: 1 at normal time scale, 0 when time is stopped,
        // which holds the finger still.
        _timer += Engine::Time::timeScale();
        co_await Engine::NextFrame();
    }
}

void TutorialUIAnimation::OnPointerDown(const Engine::PointerEventData&) {
    Dismiss();
}

void TutorialUIAnimation::Dismiss() {
    for (const Engine::Tween& tween : _tweens) AppCore::TweenExtensions::KillIfPlaying(tween);
    _tweens.clear();
    StopFinger();
    if (_textScaleAnimation) _textScaleAnimation->gameObject()->SetActive(true);
    gameObject()->SetActive(false);
    // Comes last, when the hint is already stopped and hidden.
    GameManager::Instance->SkiPTutorial();
}

}  // namespace Vantora
