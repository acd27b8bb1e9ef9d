/*
 * Moves a score figure by a set offset while it and its plate fade out, then reports through OnDie
 * that it can be reused. Awake records the resting position and plate opacity, and ResetData
 * returns to them, so Awake has to run first. PlayAnimation resets before it starts, which lets
 * one object play again and again.
 */
#include "game/ui/AnimatedScoreText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "framework/utilities/TweenExtensions.h"
#include "game/ui/NumberFormat.h"

namespace Vantora {

void AnimatedScoreText::Awake() {
    _rectTransform.Reset(gameObject()->GetComponent<Engine::RectTransform>());
    if (_rectTransform) _startAnchoredPosition = _rectTransform->anchoredPosition();
    if (_plate) _plateAlpha = _plate->color().a;
}

void AnimatedScoreText::PlayAnimation(float score) {
    ResetData();
    if (_text) _text->setText(FormatComposite(_fmt, score));
    if (_rectTransform) {
        // Measured from the recorded start, not the current position: start (10, 20) with offset
        // (0, 50) ends at (10, 70) on every play.
        Engine::Vector2 end =
            _startAnchoredPosition + Engine::Vector2{_endAnimationPosOffset.x, _endAnimationPosOffset.y};
        Engine::Ref<AnimatedScoreText> self(this);
        _tweens.push_back(
            Engine::UITweens::AnchorPos(_rectTransform.get(), end, _animationDuration).OnComplete([self] {
                // Only the movement raises OnDie, so listeners hear it once per finished play, not
                // once per tween.
                if (self) self->OnDie.Invoke(self.get());
            }));
    }
    if (_text) {
        Engine::Color c = _text->color();
        c.a = 0;
        _tweens.push_back(Engine::UITweens::ColorTo(_text.get(), c, _animationDuration));
    }
    if (_plate) {
        Engine::Color c = _plate->color();
        c.a = 0;
        _tweens.push_back(Engine::UITweens::ColorTo(_plate.get(), c, _animationDuration));
    }
}

void AnimatedScoreText::ResetData() {
    // Running tweens go first, or they would overwrite the values restored below.
    for (const Engine::Tween& tween : _tweens) AppCore::TweenExtensions::KillIfPlaying(tween);
    _tweens.clear();
    if (_text) {
        Engine::Color c = _text->color();
        c.a = 1;
        _text->setColor(c);
    }
    if (_plate) {
        Engine::Color c = _plate->color();
        c.a = _plateAlpha;
        _plate->setColor(c);
    }
    if (_rectTransform) _rectTransform->setAnchoredPosition(_startAnchoredPosition);
}

}  // namespace Vantora
