/*
 * Flies the camera between fixed shots. A button action picks the shot, and PlayAnimation reads
 * that shot's reference pose and starts one rotation tween and three position tweens, one per
 * world axis with its own curve. Their handles stay in _tweens, so a new shot, a reset or the
 * component's destruction stops the whole flight together. The game enters Gameplay when the
 * gameplay flight's Z tween completes. Start has to run before any reset, because it saves the
 * pose that the reset restores.
 */
#include "game/presentation/CameraAnimation.h"

#include <cmath>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManager.h"

namespace Vantora {

namespace {

// Moves one world axis of `camera` from where it is now to `end`, the progress shaped by `curve`.
Engine::Tween MoveAxis(Engine::Transform* camera, int axis, float end, float duration,
                       const Engine::AnimationCurve& curve) {
    // The tween outlives this call, so its setter holds a Ref and tests it at every step.
    Engine::Ref<Engine::Transform> ref(camera);
    float start = camera->position()[axis];
    // Progress runs linearly from 0 to 1, which leaves the curve alone to shape the motion.
    return Engine::Tweens::To<float>([] { return 0.0f; },
                                     [ref, axis, start, end, curve](float progress) {
                                         if (!ref) return;
                                         // Reads the current position and replaces one component,
                                         // so the three axis tweens can run side by side without
                                         // undoing each other.
                                         Engine::Vector3 p = ref->position();
                                         // With start 2 and end 10, a curve value of 0.25 gives 4.
                                         // Unclamped, a value of 1.1 overshoots to 10.8.
                                         p[axis] = Engine::Mathf::LerpUnclamped(start, end,
                                                                                curve.Evaluate(progress));
                                         ref->setPosition(p);
                                     },
                                     1.0f, duration)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(camera);
}

}  // namespace

// Checks only the two ends, within 0.0001; values between them may overshoot. In MoveAxis, a curve
// ending at 0.9 would stop a move from 0 to 10 at 9.
bool CameraAnimation::IsUnitEase(const Engine::AnimationCurve& curve) {
    return std::fabs(curve.Evaluate(0)) <= 1e-4f && std::fabs(curve.Evaluate(1) - 1) <= 1e-4f;
}

void CameraAnimation::Start() {
    _startLocalPosition = transform()->localPosition();
    _startEulerAngles = transform()->localEulerAngles();
}

void CameraAnimation::OnDestroy() {
    // The gameplay flight's completion must not outlive the camera.
    for (const Engine::Tween& tween : _tweens) tween.Kill();
    _tweens.clear();
}

void CameraAnimation::PlayAnimation(CameraAnimationType type) {
    const Engine::Transform* reference = nullptr;
    float duration = 0;
    const Engine::AnimationCurve* curveX = nullptr;
    const Engine::AnimationCurve* curveY = nullptr;
    const Engine::AnimationCurve* curveZ = nullptr;
    switch (type) {
        case CameraAnimationType::Gameplay:
            reference = _gameplayTransformReference.get();
            duration = _gameplayAnimationDuration;
            curveX = &_gameplayAnimationCurve_X;
            curveY = &_gameplayAnimationCurve_Y;
            curveZ = &_gameplayAnimationCurve_Z;
            break;
        case CameraAnimationType::Shop:
            reference = _shopTransformReference.get();
            duration = _shopAnimationDuration;
            curveX = &_shopAnimationCurve_X;
            curveY = &_shopAnimationCurve_Y;
            curveZ = &_shopAnimationCurve_Z;
            break;
        case CameraAnimationType::MainMenu:
            reference = _mainMenuTransformReference.get();
            duration = _mainMenuAnimationDuration;
            curveX = &_mainMenuAnimationCurve_X;
            curveY = &_mainMenuAnimationCurve_Y;
            curveZ = &_mainMenuAnimationCurve_Z;
            break;
    }
    // Also catches a type that no case handles; the curve pointers are then null too and must not
    // be dereferenced below.
    if (!reference) {
        Engine::Debug::LogError("Vantora: camera shot has no reference; the camera stays where it is");
        return;
    }

    // A new shot replaces a flight still under way: the unfinished gameplay flight must not start
    // the level once the camera has turned back to the menu.
    for (const Engine::Tween& tween : _tweens) tween.Kill();
    _tweens.clear();

    Engine::Transform* camera = transform();
    // The target is read now: a reference that moves later is not followed.
    Engine::Vector3 target = reference->position();
    _tweens.push_back(Engine::TransformTweens::Rotate(camera, reference->eulerAngles(), duration));
    _tweens.push_back(MoveAxis(camera, 0, target.x, duration, *curveX));
    _tweens.push_back(MoveAxis(camera, 1, target.y, duration, *curveY));
    Engine::Tween moveZ = MoveAxis(camera, 2, target.z, duration, *curveZ);
    // Only one of the four equally long tweens carries the callback, so a finished flight sets the
    // state once.
    if (type == CameraAnimationType::Gameplay) {
        moveZ.OnComplete([] { GameManager::Instance->SetGameState(GameState::Gameplay); });
    }
    _tweens.push_back(moveZ);

    // Raised once the new tweens are stored, and not at all when the reference is missing.
    OnCameraAnimationStarted.Invoke(type);
}

void CameraAnimation::ResetToDefaults() {
    transform()->setLocalPosition(_startLocalPosition);
    transform()->setLocalEulerAngles(_startEulerAngles);
    // Killed without completing, so an unfinished gameplay flight does not start the level.
    for (const Engine::Tween& tween : _tweens) tween.Kill();
    _tweens.clear();
}

// Other states leave a flight running, including the Gameplay state that the flight itself sets.
void CameraAnimation::SetGameState(GameState gameState) {
    if (gameState == GameState::WaitingInput) ResetToDefaults();
}

void CameraAnimation::TrackUIButtonAction(UIButtonType uiButtonType) {
    switch (uiButtonType) {
        case UIButtonType::MainMenu:
            PlayAnimation(CameraAnimationType::MainMenu);
            break;
        case UIButtonType::StartGame:
            PlayAnimation(CameraAnimationType::Gameplay);
            break;
        case UIButtonType::Shop:
            PlayAnimation(CameraAnimationType::Shop);
            break;
        default:
            break;
    }
}

}  // namespace Vantora
