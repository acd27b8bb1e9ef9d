/*
 * Declares the first-level hint with its timings and the shape of the finger's path, all taken
 * from scene data. Start leads to PlayTutorialAnimation after _startDelay, and a touch or a direct
 * call to Dismiss ends the hint.
 */
#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Vantora {

class TextScaleAnimation;

// The first level's hint: a finger slides in and traces a figure-eight while a text blinks; the
// game waits in Tutorial until the hint is touched.
class TutorialUIAnimation final : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    // Scene data
    Engine::Ref<TextScaleAnimation> _textScaleAnimation;
    Engine::Ref<Engine::RectTransform> _fingerRectTr;
    Engine::Ref<Engine::Image> _effectImage;
    float _startDelay = 0;
    // The anchored height the finger slides to; its horizontal place is left alone.
    float _activeTutorialVerticalAnchoredPosition = 0;
    float _fingerMoveToActivePosAnimDuration = 0;
    // This and _delayBeforeFingerInfinityMoving both count from the start of
    // PlayTutorialAnimation, in real time.
    float _delayBeforeEffectAnimation = 0;
    float _effectColorAnimationDuration = 0;
    float _delayBeforeFingerInfinityMoving = 0;
    // The farthest sideways offset from the path's origin, so the figure is twice as wide; _yScale
    // does the same for height.
    float _xScale = 0;
    float _yScale = 0;
    // Radians of vertical phase per frame at time scale 1. At 0.1, one vertical cycle takes about
    // 63 frames and the whole figure about 126.
    float _speed = 0;
    Engine::Ref<Engine::Text> _tutorialText;
    float _blinkingDuration = 0;

    template <typename V>
    void Fields(V& v) {
        v("_textScaleAnimation", _textScaleAnimation);
        v("_fingerRectTr", _fingerRectTr);
        v("_effectImage", _effectImage);
        v("_startDelay", _startDelay, 0, 60);
        v("_activeTutorialVerticalAnchoredPosition", _activeTutorialVerticalAnchoredPosition, -5000, 5000);
        v("_fingerMoveToActivePosAnimDuration", _fingerMoveToActivePosAnimDuration, 0, 10);
        v("_delayBeforeEffectAnimation", _delayBeforeEffectAnimation, 0, 60);
        v("_effectColorAnimationDuration", _effectColorAnimationDuration, 0, 10);
        v("_delayBeforeFingerInfinityMoving", _delayBeforeFingerInfinityMoving, 0, 60);
        v("_xScale", _xScale, -5000, 5000);
        v("_yScale", _yScale, -5000, 5000);
        v("_speed", _speed, -10, 10);
        v("_tutorialText", _tutorialText);
        // One way only: 0.5 gives a full blink each second. The lower bound keeps the endless loop
        // from having zero length.
        v("_blinkingDuration", _blinkingDuration, 0.01, 10);
    }

    void Start() override;
    void OnPointerDown(const Engine::PointerEventData& event) override;
    // What a touch does; automation presses the hint through it.
    void Dismiss();

    void PlayTutorialAnimation();
    void ResetData();

private:
    Engine::Routine MoveFingerAlongPath();
    void StopFinger();

    Engine::Vector2 _defaultFingerTrAnchoredPos;
    float _timer = 0;
    Engine::RoutineId _fingerMovingRoutine = 0;
    bool _fingerMoving = false;
    // The finger, effect and delay tweens; the text's blink is not among them.
    std::vector<Engine::Tween> _tweens;
};

}  // namespace Vantora
