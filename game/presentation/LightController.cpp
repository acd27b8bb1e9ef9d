/*
 * Drives one directional light from two inputs: UI button presses tween its intensity and rotation
 * towards the shop's values or back, while a game state change drops both tweens and writes the
 * resting values at once. The remembered intensity and turn flag record what was last asked for,
 * so repeated presses do not restart a running tween.
 */
#include "game/presentation/LightController.h"

#include "engine/render/Light.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"

namespace Vantora {

void LightController::SetGameState(GameState) {
    // Whatever the state, the light snaps back: no state shows the shop's light.
    _tween.Kill(false);
    if (_directionalLight) _directionalLight->setIntensity(_disabledIntencity);
    // Must follow the light: if this still held the shop's intensity, the next Shop press would
    // match it in ChangeLight and return early, leaving the light dim.
    _intencity = _disabledIntencity;
    _turnTween.Kill(false);
    if (_directionalLight && _sceneRotation) _directionalLight->transform()->setRotation(*_sceneRotation);
    _turned = false;
}

void LightController::TrackUIButtonAction(UIButtonType uiButtonType) {
    switch (uiButtonType) {
        case UIButtonType::MainMenu:
            ChangeLight(_disabledIntencity);
            TurnLight(false);
            break;
        case UIButtonType::Shop:
            ChangeLight(_activeIntencity);
            TurnLight(true);
            break;
        default:
            break;
    }
}

void LightController::ChangeLight(float intencity) {
    if (_intencity == intencity) return;
    _tween.Kill(false);
    _intencity = intencity;
    if (_directionalLight) _tween = _directionalLight->TweenIntensity(intencity, _lightAnimationDuration);
}

void LightController::TurnLight(bool shop) {
    // Pressing MainMenu before any shop visit stops here, so the scene's rotation is first read on
    // a turn towards the shop.
    if (!_directionalLight || !_activeEulerAngles || shop == _turned) return;
    Engine::Transform* light = _directionalLight->transform();
    // Nothing else turns the light: its rotation before the first shop visit is the scene's own.
    if (!_sceneRotation) _sceneRotation = light->rotation();
    _turned = shop;
    _turnTween.Kill(false);
    _turnTween =
        shop ? Engine::TransformTweens::Rotate(light, *_activeEulerAngles, _lightAnimationDuration)
             : Engine::TransformTweens::RotateQuaternion(light, *_sceneRotation, _lightAnimationDuration);
}

void LightController::OnDestroy() {
    _tween.Kill(false);
    _turnTween.Kill(false);
}

}  // namespace Vantora
