/*
 * Moves one directional light between two intensities: the main menu and shop buttons tween it,
 * while a game state change sets the resting value at once. Both paths stop the running tween
 * before they take over the light, and both record the new target in _intencity.
 */
#include "game/presentation/LightController.h"

#include "engine/render/Light.h"

namespace Vantora {

void LightController::SetGameState(GameState) {
    // Whatever the state, the light snaps back: no state shows the shop's light.
    _tween.Kill(false);
    if (_directionalLight) _directionalLight->setIntensity(_disabledIntencity);
    _intencity = _disabledIntencity;
}

void LightController::TrackUIButtonAction(UIButtonType uiButtonType) {
    switch (uiButtonType) {
        case UIButtonType::MainMenu:
            ChangeLight(_disabledIntencity);
            break;
        case UIButtonType::Shop:
            ChangeLight(_activeIntencity);
            break;
        default:
            break;
    }
}

void LightController::ChangeLight(float intencity) {
    // Compares with the target and not with the light's present intensity, so a repeated request
    // leaves a tween already under way undisturbed.
    if (_intencity == intencity) return;
    _tween.Kill(false);
    _intencity = intencity;
    if (_directionalLight) _tween = _directionalLight->TweenIntensity(intencity, _lightAnimationDuration);
}

void LightController::OnDestroy() {
    _tween.Kill(false);
}

}  // namespace Vantora
