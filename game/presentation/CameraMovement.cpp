/*
 * Drives the camera from two sides. During gameplay each late update turns and moves it after the
 * tracked object, then sets the field of view, speed lines and wind volume from the dive angle; in
 * other states it only widens the view while flying to the gameplay shot. Events from the player
 * carry level progress and scene changes into the background and fog colours, with _changeBGColor
 * deciding whether progress may recolour them. Turning and positioning share _yaw, so the turn
 * comes first. Waiting for input resets this state for a new level.
 */
#include "game/presentation/CameraMovement.h"

#include <algorithm>
#include <cmath>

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
#include "game/presentation/CameraAnimation.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/presentation/LevelThemeData.h"

namespace Vantora {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Null when there is no current theme; UpdateBackgroundColor then leaves the colours as they are.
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
    // The handlers capture this, so each is registered with this as owner and OnDestroy removes it
    // by that owner.
    if (_playerMovement) {
        _playerMovement->OnPlayerProgressChanged.Subscribe(
            [this](float progress) { UpdateBackgroundColor(progress); }, this);
        _playerMovement->OnPlayerChangesScene.Subscribe(
            [this](AppCore::SceneName sceneName) { ChangeCameraSettings(sceneName); }, this);
    }
    // The flag follows the latest shot started, so setting off for the shop or the menu clears it
    // again.
    if (auto* animation = GetComponent<CameraAnimation>())
        animation->OnCameraAnimationStarted.Subscribe(
            [this](CameraAnimationType type) { _flyingToGameplay = type == CameraAnimationType::Gameplay; },
            this);
    UpdateBackgroundColor(0.0f);
}

void CameraMovement::LateUpdate() {
    if (!InGameplay()) {
        // The level begins with the flight's view, not with a sudden widening.
        if (_flyingToGameplay && _camera)
            _camera->setFieldOfView(Mathf::Lerp(_camera->fieldOfView(), FlightFieldOfView(),
                                                _fovStep * Engine::Time::deltaTime()));
        return;
    }
    // Cleared on the first gameplay frame, so a later pause does not carry on the flight's
    // widening.
    _flyingToGameplay = false;
    // KeepTrackedInView, called from Move, works with the field of view set on the previous frame,
    // since the new one comes after it.
    Move();
    UpdateFieldOfView();
}

void CameraMovement::OnDestroy() {
    if (_playerMovement) {
        _playerMovement->OnPlayerProgressChanged.UnsubscribeOwner(this);
        _playerMovement->OnPlayerChangesScene.UnsubscribeOwner(this);
    }
    if (auto* animation = GetComponent<CameraAnimation>())
        animation->OnCameraAnimationStarted.UnsubscribeOwner(this);
    // Pending returns are killed here, not completed as they are when a new level is prepared.
    for (const Engine::Tween& tween : _poolTweens) tween.Kill();
    _poolTweens.clear();
}

// ----------------------------------------------------------------------------------- operations

void CameraMovement::SetGameState(GameState gameState) {
    switch (gameState) {
        case GameState::WaitingInput:
            if (_wireframeProjector) _wireframeProjector->SetActive(false);
            ShowSky(true);
            // Must precede the call below, which returns at once while the flag is false, as it is
            // after entering the portal.
            _changeBGColor = true;
            UpdateBackgroundColor(0.0f);
            // Only the reference is dropped. No delayed return is queued for this effect, so the
            // list below holds earlier ones alone.
            _activeSpeedlinesPS.Reset();
            {
                // Completing a delayed return hands its effect back; the list is swapped out first.
                std::vector<Engine::Tween> pending;
                pending.swap(_poolTweens);
                for (const Engine::Tween& tween : pending) tween.Complete();
            }
            if (_speedlinesPool) _speedlinesPool->RemoveAll();
            if (_camera) _camera->setFieldOfView(_minFOV);
            _yaw = 0;
            _flyingToGameplay = false;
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
    // In the portal the progress is not stored either, so _playerProgress keeps the last value
    // that was used for the level's colours.
    if (!_changeBGColor) return;
    if (const Engine::Gradient* gradient = CurrentLevelGradient()) {
        Engine::Color color = gradient->Evaluate(progress);
        if (_camera) _camera->setBackgroundColor(color);
        Engine::RenderSettings::setFogColor(color);
    }
    _playerProgress = progress;
}

void CameraMovement::ChangeCameraSettings(AppCore::SceneName sceneName) {
    bool portal = sceneName == AppCore::SceneName::Portal;
    if (portal) {
        _changeBGColor = false;
        if (_camera) _camera->setBackgroundColor(_fogColorInPortal);
        Engine::RenderSettings::setFogColor(_fogColorInPortal);
    } else {
        // Only lifts the block on recolouring; the gradient's colour comes back with the next
        // UpdateBackgroundColor call.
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

// The forward axis follows exactly; the other two lag, but never so far that the flyer leaves the
// middle of the view.
void CameraMovement::Move() {
    if (!_trackedTransform) return;
    // Turning first lets the offset below use this frame's yaw. At yaw 90 an offset of (0, 2, -10)
    // becomes (-10, 2, 0), still behind a flyer heading along +x.
    Turn();
    Vector3 target = _trackedTransform->position() + Quaternion::Euler(0.0f, _yaw, 0.0f) * _startOffset;
    Vector3 p = transform()->position();
    if ((target - p).sqrMagnitude() > _snapDistance * _snapDistance) {
        // A cut starts settled: facing its share of the flyer's heading, not turning to it.
        if (_headingFollow > 0.0f) {
            _yaw = _headingFollow * HeadingYaw();
            Vector3 e = transform()->eulerAngles();
            transform()->setEulerAngles({e.x, _yaw, e.z});
        }
        // Worked out again because target was built with the yaw from before the cut.
        transform()->setPosition(_trackedTransform->position() +
                                 Quaternion::Euler(0.0f, _yaw, 0.0f) * _startOffset);
        return;
    }
    float dt = Engine::Time::deltaTime();
    // The rate times the frame time is the share of the gap closed: at rate 5 and 0.02 s, a tenth
    // of it.
    float x = Mathf::Lerp(p.x, target.x, _movementSpeedX * dt);
    float y = Mathf::Lerp(p.y, target.y, _movementSpeedY * dt);
    transform()->setPosition({x, y, target.z});
    KeepTrackedInView();
}

// Turns towards a share of the flyer's heading, keeping the pitch and roll of the gameplay shot.
void CameraMovement::Turn() {
    // With no share to follow, _yaw stays 0, the offset is unrotated and the shot's own rotation
    // is left alone.
    if (_headingFollow <= 0.0f) return;
    // A heading of 40 degrees with a share of 0.5 aims for 20; at turn speed 4 and 0.025 s, yaw
    // goes from 0 to 2. LerpAngle takes the short way round the circle.
    _yaw = Mathf::LerpAngle(_yaw, _headingFollow * HeadingYaw(), _turnSpeed * Engine::Time::deltaTime());
    Vector3 e = transform()->eulerAngles();
    transform()->setEulerAngles({e.x, _yaw, e.z});
}

// The flyer's heading about the vertical, in degrees from straight along the course.
float CameraMovement::HeadingYaw() const {
    // The fallback is dereferenced unchecked, so callers must have made sure _trackedTransform is
    // set, as Move does.
    Engine::Transform* heading = _playerMovement && _playerMovement->PlayerContainer()
                                     ? _playerMovement->PlayerContainer()
                                     : _trackedTransform.get();
    Vector3 forward = heading->forward();
    // Forward along +z gives 0 and (1, 0, 1) gives 45; the vertical part is ignored, so a dive
    // alone does not turn the camera.
    return std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
}

// Slides the camera across its view until the flyer's centre lies within _maxScreenOffset of the
// middle on both axes; the sideways slide changes neither the view's direction nor its depth.
void CameraMovement::KeepTrackedInView() {
    if (!_camera || _maxScreenOffset >= 1.0f) return;
    Vector3 v = _camera->WorldToViewportPoint(_trackedTransform->position());
    // A point behind the camera or nearer than the near plane has no usable place on the view to
    // correct from.
    if (v.z <= _camera->nearClipPlane()) return;
    // Half the view's height and width at a depth of one unit; multiplied by v.z they turn view
    // shares into world distances.
    float tanV = std::tan(0.5f * _camera->fieldOfView() * Mathf::Deg2Rad);
    float tanH = tanV * _camera->aspect();
    float nx = 2.0f * v.x - 1.0f, ny = 2.0f * v.y - 1.0f;
    // The excess past the limit, zero inside it. With a limit of 0.6, v.x = 0.95 gives nx = 0.9
    // and ex = 0.3; at depth 10 and tanH 1 the camera slides 3 units right.
    float ex = nx - Mathf::Clamp(nx, -_maxScreenOffset, _maxScreenOffset);
    float ey = ny - Mathf::Clamp(ny, -_maxScreenOffset, _maxScreenOffset);
    if (ex == 0.0f && ey == 0.0f) return;
    transform()->setPosition(transform()->position() + transform()->right() * (ex * v.z * tanH) +
                             transform()->up() * (ey * v.z * tanV));
}

float CameraMovement::FlightFieldOfView() const {
    float aspect = _camera ? _camera->aspect() : 1.0f;
    float halfAcross = std::tan(0.5f * _minHorizontalFOV * Mathf::Deg2Rad);
    // Converts the horizontal angle to a vertical one. For 60 degrees across, an aspect of 0.5
    // needs about 98 degrees, while an aspect of 2 needs about 32, so a _minFOV of 60 wins there.
    // The floor on aspect prevents division by zero.
    float needed = 2.0f * std::atan(halfAcross / std::max(aspect, 0.01f)) * Mathf::Rad2Deg;
    return std::clamp(std::max(_minFOV, needed), 1.0f, 170.0f);
}

// Positive pitch is nose down: the deeper the dive, the wider the view.
void CameraMovement::UpdateFieldOfView() {
    Engine::Transform* container = _playerMovement ? _playerMovement->PlayerContainer() : nullptr;
    if (!container) return;
    float a = container->localEulerAngles().x;
    float t = 0.0f;
    // Angles above 180 are nose up, such as 350 for ten degrees of climb, and leave t at 0.
    if (a <= 180.0f) {
        // A pitch of 20 against a maximum of 40 gives t = 0.5.
        t = a / _playerMovement->PlayerSettings().RotationConstraints().MaxRotation_X();
        // An effect is taken only while none is held, so one dive keeps the same effect from frame
        // to frame.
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
    // The flight's view is a floor: between 60 and 90 a half dive asks for 75, but a narrow window
    // needing 98 gets 98.
    float targetFov = std::max(Mathf::Lerp(_minFOV, _maxFOV, t), FlightFieldOfView());
    if (_camera)
        _camera->setFieldOfView(
            Mathf::Lerp(_camera->fieldOfView(), targetFov, _fovStep * Engine::Time::deltaTime()));
    AudioController::Instance->SetSoundVolume(SoundType::Wind, Mathf::Clamp01(t));
}

// Emission stops at once; the effect goes back to the pool after its particles had time to die out.
void CameraMovement::DeactivateSpeedlines(Engine::ParticleSystem* ps) {
    // Null is normal here: level or climbing flight calls this every frame, mostly with no effect
    // held.
    if (!ps) return;
    ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    // The callback holds its own references instead of this, and checks both when the delay ends.
    Engine::Ref<AppCore::Pool> pool = _speedlinesPool;
    Engine::Ref<Engine::GameObject> item(ps->gameObject());
    // Finished returns are cleared out whenever a new one is queued, which keeps the list from
    // growing over a long flight.
    std::erase_if(_poolTweens, [](const Engine::Tween& tween) { return !tween.IsActive(); });
    _poolTweens.push_back(Engine::Tweens::DelayedCall(
        _deactivationParticleDelay,
        [pool, item] {
            if (pool && item) pool->Return(item.get());
        },
        true));
}

// Dropping the reference at once lets the next dive take another effect while this one's particles
// are still fading.
void CameraMovement::ForgetActiveSpeedlines() {
    DeactivateSpeedlines(_activeSpeedlinesPS.get());
    _activeSpeedlinesPS.Reset();
}

}  // namespace Vantora
