/*
 * Follows the tracked transform during Gameplay and derives the field of view, the wind volume and
 * the speed lines from the container's pitch. Progress events recolour the background and fog,
 * while scene changes switch to the bonus world's look and suspend the recolouring through
 * _changeBGColor. Speed-line effects are borrowed from a pool: one is held during a dive, and a
 * released one waits in a delayed tween before it goes back.
 */
#include "game/presentation/CameraMovement.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/pools/Pool.h"
#include "game/audio/AudioController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/presentation/LevelThemeData.h"

namespace Vantora {

using Engine::Mathf;
using Engine::Vector3;

namespace {

// Looked up on each use; null without a current theme, and the colours then stay as they are.
const Engine::Gradient* CurrentLevelGradient() {
    const ColorScheme::LevelThemeData* theme = ColorScheme::ColorSchemeManager::Instance->CurrentLevelTheme();
    return theme ? &theme->Gradient() : nullptr;
}

bool InGameplay() {
    return GameManager::Instance->CurrentGameState() == GameState::Gameplay;
}

}  // namespace

// ------------------------------------------------------------------------------------ lifecycle

void CameraMovement::Start() {
    // Both handlers are registered with this as owner, which is how OnDestroy finds and removes
    // them.
    if (_playerMovement) {
        _playerMovement->OnPlayerProgressChanged.Subscribe(
            [this](float progress) { UpdateBackgroundColor(progress); }, this);
        _playerMovement->OnPlayerChangesScene.Subscribe(
            [this](AppCore::SceneName sceneName) { ChangeCameraSettings(sceneName); }, this);
    }
    // Paints the starting colour without waiting for the first progress event.
    UpdateBackgroundColor(0.0f);
}

void CameraMovement::LateUpdate() {
    if (!InGameplay()) return;
    Move();
    UpdateFieldOfView();
}

void CameraMovement::OnDestroy() {
    if (_playerMovement) {
        _playerMovement->OnPlayerProgressChanged.UnsubscribeOwner(this);
        _playerMovement->OnPlayerChangesScene.UnsubscribeOwner(this);
    }
    // Killed, not completed, so effects still waiting are not handed back here.
    for (const Engine::Tween& tween : _poolTweens) tween.Kill();
    _poolTweens.clear();
}

// ----------------------------------------------------------------------------------- operations

void CameraMovement::SetGameState(GameState gameState) {
    switch (gameState) {
        case GameState::WaitingInput:
            if (_wireframeProjector) _wireframeProjector->SetActive(false);
            ShowSky(true);
            // Must come before the repaint, which returns at once while the flag is false, as it
            // is after entering the bonus world.
            _changeBGColor = true;
            UpdateBackgroundColor(0.0f);
            // Drops the handle without queueing a delayed return; the next dive takes a new
            // effect.
            _activeSpeedlinesPS.Reset();
            {
                // Completing a delayed return hands its effect back; the list is swapped out first.
                std::vector<Engine::Tween> pending;
                pending.swap(_poolTweens);
                for (const Engine::Tween& tween : pending) tween.Complete();
            }
            // Runs after the pending returns have completed, so none of them reaches the pool once
            // it has been cleared.
            if (_speedlinesPool) _speedlinesPool->RemoveAll();
            if (_camera) _camera->setFieldOfView(_minFOV);
            break;
        case GameState::Win:
        case GameState::Lose:
            // A new effect is taken when flight resumes after a revive.
            ForgetActiveSpeedlines();
            break;
        case GameState::Gameplay:
        case GameState::Pause:
        case GameState::Tutorial:
            break;
    }
}

// The theme is read from the manager, which already holds the new one.
void CameraMovement::SetTheme(const ColorScheme::LevelThemeData&) {
    UpdateBackgroundColor(_playerProgress);
}

void CameraMovement::UpdateBackgroundColor(float progress) {
    // In the bonus world the progress is not recorded either, so _playerProgress keeps its last
    // value from the main scene.
    if (!_changeBGColor) return;
    if (const Engine::Gradient* gradient = CurrentLevelGradient()) {
        Engine::Color color = gradient->Evaluate(progress);
        if (_camera) _camera->setBackgroundColor(color);
        Engine::RenderSettings::setFogColor(color);
    }
    // Stored even when no gradient was found, so SetTheme can repaint at this progress once there
    // is one.
    _playerProgress = progress;
}

void CameraMovement::ChangeCameraSettings(AppCore::SceneName sceneName) {
    bool portal = sceneName == AppCore::SceneName::Portal;
    if (portal) {
        _changeBGColor = false;
        if (_camera) _camera->setBackgroundColor(_fogColorInPortal);
        Engine::RenderSettings::setFogColor(_fogColorInPortal);
    } else {
        // Only lifts the suspension; the gradient colour comes back with the next progress event
        // or theme change.
        _changeBGColor = true;
        if (_camera) _camera->setClearFlags(Engine::CameraClearFlags::SolidColor);
    }
    if (_wireframeProjector) _wireframeProjector->SetActive(portal);
    ShowSky(!portal);
}

void CameraMovement::ShowSky(bool show) {
    for (const auto& object : _hiddenInPortal)
        if (object) object->SetActive(show);
}

// ------------------------------------------------------------------------------------ per frame

// The forward axis follows exactly; the other two lag.
void CameraMovement::Move() {
    if (!_trackedTransform) return;
    Vector3 target = _trackedTransform->position() + _startOffset;
    Vector3 p = transform()->position();
    // Compares squared lengths: with a snap distance of 10, a gap of 11 gives 121 > 100 and the
    // camera jumps. Smaller gaps are smoothed below.
    if ((target - p).sqrMagnitude() > _snapDistance * _snapDistance) {
        transform()->setPosition(target);
        return;
    }
    float dt = Engine::Time::deltaTime();
    // The share of the gap closed depends on the frame time: a speed of 5 at 0.02 s closes a tenth
    // of it.
    float x = Mathf::Lerp(p.x, target.x, _movementSpeedX * dt);
    float y = Mathf::Lerp(p.y, target.y, _movementSpeedY * dt);
    transform()->setPosition({x, y, target.z});
}

// Positive pitch is nose down: the deeper the dive, the wider the view.
void CameraMovement::UpdateFieldOfView() {
    Engine::Transform* container = _playerMovement ? _playerMovement->PlayerContainer() : nullptr;
    if (!container) return;
    // The angle is treated as 0..360, so a climb of 10 degrees reads as 350 and takes the else
    // branch with t still 0.
    float a = container->localEulerAngles().x;
    float t = 0.0f;
    if (a <= 180.0f) {
        // With a limit of 60, a pitch of 30 gives 0.5, which aims halfway between _minFOV and
        // _maxFOV.
        t = a / _playerMovement->PlayerSettings().RotationConstraints().MaxRotation_X();
        // The held effect blocks another Get for the rest of the dive; level flight or a climb
        // releases it.
        if (t > 0.0f && !_activeSpeedlinesPS && _speedlinesPool) {
            Engine::GameObject* item = _speedlinesPool->Get();
            auto* ps = item ? item->GetComponent<Engine::ParticleSystem>() : nullptr;
            _activeSpeedlinesPS.Reset(ps);
            if (ps) ps->Play();
        } else if (t <= 0.0f) {
            ForgetActiveSpeedlines();
        }
    } else {
        ForgetActiveSpeedlines();
    }
    float targetFov = Mathf::Lerp(_minFOV, _maxFOV, t);
    if (_camera)
        _camera->setFieldOfView(
            Mathf::Lerp(_camera->fieldOfView(), targetFov, _fovStep * Engine::Time::deltaTime()));
    // t passes 1 when the pitch exceeds its limit, as 66 over 60 gives 1.1, hence the clamp.
    // Unlike the view, the volume follows the pitch without easing.
    AudioController::Instance->SetSoundVolume(SoundType::Wind, Mathf::Clamp01(t));
}

// Emission stops at once; the effect goes back to the pool after its particles had time to die out.
void CameraMovement::DeactivateSpeedlines(Engine::ParticleSystem* ps) {
    // Usual case outside a dive, since UpdateFieldOfView asks for a release on each such frame.
    if (!ps) return;
    ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    // The callback holds its own handles and checks both when it fires, so it does not need this
    // component.
    Engine::Ref<AppCore::Pool> pool = _speedlinesPool;
    Engine::Ref<Engine::GameObject> item(ps->gameObject());
    // Removes the handles of finished returns, or the list would grow with each dive until the
    // next reset.
    std::erase_if(_poolTweens, [](const Engine::Tween& tween) { return !tween.IsActive(); });
    _poolTweens.push_back(Engine::Tweens::DelayedCall(
        _deactivationParticleDelay,
        [pool, item] {
            if (pool && item) pool->Return(item.get());
        },
        true));
}

void CameraMovement::ForgetActiveSpeedlines() {
    // The effect has to be stopped while the handle still points to it; the empty handle then lets
    // the next dive take another.
    DeactivateSpeedlines(_activeSpeedlinesPS.get());
    _activeSpeedlinesPS.Reset();
}

}  // namespace Vantora
