/*
 * Flies the player along the course. Touch handlers only store the latest drag; Update turns that
 * drag into heading, bank and speed, and FixedUpdate moves the body by the result, so input,
 * rotation and physics meet only through member fields. State broadcasts stop or reset the flight,
 * while a revive replaces it for a few steps with a glide back to a cleared spot. A trip to the
 * bonus world remembers the position it left and returns there once the portal effect has grown.
 * Timed steps are tweens, which must be killed when a reset or a new state overtakes them.
 */
#include "game/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/input/InputController.h"
#include "framework/utilities/TweenExtensions.h"
#include "game/audio/AudioController.h"
#include "game/course/Branch.h"
#include "game/course/CurvedPath.h"
#include "game/course/PortalEffectParticle.h"
#include "game/course/VisibilityWatch.h"
#include "game/flow/GameManager.h"
#include "game/player/IReviveClearable.h"
#include "game/player/PlayerCollider.h"
#include "game/score/DesktopSettings.h"
#include "game/score/ScoreManager.h"
#include "game/structures/Structure.h"

namespace Vantora {

using AppCore::TweenExtensions::KillIfPlaying;
using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

void PlaySound(SoundType sound) {
    AudioController::Instance->PlaySound(sound);
}

void StopSound(SoundType sound) {
    AudioController::Instance->StopSound(sound, 0.0f);
}

// Maps 0..360 degrees to -180..180 so that limits can be symmetric: 350 becomes -10, 40 stays 40,
// and exactly 180 becomes -180.
float SignedAngle(float degrees) {
    return degrees >= 180.0f ? degrees - 360.0f : degrees;
}

// The search includes inactive children. The result is null without a shield object or a particle
// system, so callers test it.
Engine::ParticleSystem* ShieldParticles(const Engine::Ref<Engine::GameObject>& shield) {
    return shield ? shield->GetComponentInChildren<Engine::ParticleSystem>(true) : nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------------ lifecycle

PlayerMovement::PlayerMovement() = default;
// Defined here, where VisibilityWatch is a complete type, as deleting it through a std::unique_ptr
// requires.
PlayerMovement::~PlayerMovement() = default;

// The watch is built on the first call and reused by later ones.
VisibilityWatch& PlayerMovement::PartsWatch() {
    if (!_partsWatch) _partsWatch = std::make_unique<VisibilityWatch>(transform());
    return *_partsWatch;
}

void PlayerMovement::Awake() {
    _rigidbody.Reset(GetComponent<Engine::Rigidbody>());
    // The authored pose is kept before any flight changes it; ResetToDefaults puts the player back
    // to exactly these values.
    _startLocalPosition = transform()->localPosition();
    _startLocalEulerAngles = transform()->localEulerAngles();
    if (_playerContainer) _startContainerEulerAngles = _playerContainer->localEulerAngles();
    if (_model) _startModelEulerAngles = _model->localEulerAngles();
    _currentSpeed = _playerSettings.Speed();
    _currentStandardSpeed = _playerSettings.Speed();
    _currentMaxSpeed = _playerSettings.MaxSpeed();
}

void PlayerMovement::OnEnable() {
    SubscribeToInput();
}

void PlayerMovement::Update() {
    // The touch service may come up after this component.
    if (!_input) SubscribeToInput();
    // The container turns first because the two calls after it read its new angles: RotateModel
    // takes the yaw and UpdateSpeed the pitch.
    if (!CanFly()) return;
    RotateContainer();
    RotateModel();
    UpdateSpeed();
    // Progress is the distance along z from the path's start, not the length flown, so weaving
    // from side to side adds nothing.
    if (_curvedPath) _passedLength = transform()->position().z - _curvedPath->StartPoint().z;
}

void PlayerMovement::FixedUpdate() {
    // The glide is tested first and CanFly refuses while it runs, so one step never moves the body
    // twice.
    if (_reviveGlideTo)
        GlideToRevivePosition();
    else if (CanFly())
        Move();
}

void PlayerMovement::OnDisable() {
    // The addresses are compared before the stored pointer is used: if another input service has
    // taken over, the old one may be gone and must not be called.
    if (_input && _input == &AppCore::InputController::Instance.Get()) {
        _input->OnMouseTouchedEvent().UnsubscribeOwner(this);
        _input->OnMouseHoldEvent().UnsubscribeOwner(this);
        _input->OnMouseReleasedEvent().UnsubscribeOwner(this);
    }
    // Null is what makes Update try to subscribe again.
    _input = nullptr;
}

void PlayerMovement::OnDestroy() {
    // A destroyed player has nothing left for its timers to do.
    _speedupTween.Kill();
    _shieldTween.Kill();
    _delayReturnFromPortalTween.Kill();
    _portalEffectTween.Kill();
    StopSpeedUpFades();
}

// ---------------------------------------------------------------------------------------- touch

void PlayerMovement::SubscribeToInput() {
    // The handlers are registered with this object as owner, the key by which OnDisable removes
    // them. They capture a bare pointer, so that removal has to happen before the component goes
    // away.
    _input = &AppCore::InputController::Instance.Get();
    _input->OnMouseTouchedEvent().Subscribe([this](const AppCore::MouseData& m) { OnMouseTouched(m); }, this);
    _input->OnMouseHoldEvent().Subscribe([this](const AppCore::MouseData& m) { OnMouseHold(m); }, this);
    _input->OnMouseReleasedEvent().Subscribe([this](const AppCore::MouseData& m) { OnMouseReleased(m); },
                                             this);
}

// Unlike the hold handler this stores a zero movement too, so a new touch does not go on with an
// older drag.
void PlayerMovement::OnMouseTouched(const AppCore::MouseData& mouseData) {
    Engine::Vector2 delta = mouseData.FrameDragDelta();
    _prevFrameDelta = Vector3(delta.x, delta.y, 0.0f);
}

// A finger that stops keeps steering at the rate of its last movement.
void PlayerMovement::OnMouseHold(const AppCore::MouseData& mouseData) {
    Engine::Vector2 delta = mouseData.FrameDragDelta();
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    _prevFrameDelta = Vector3(delta.x, delta.y, 0.0f);
}

// An empty value, unlike a small one, means no finger is steering; from here on the container
// levels itself or keeps its heading, depending on the steering mode.
void PlayerMovement::OnMouseReleased(const AppCore::MouseData&) {
    _prevFrameDelta.reset();
}

// ------------------------------------------------------------------------------------ per frame

// While the camera still flies to the level the character waits for it: it leaves when the camera
// has arrived (the state turns Gameplay), never before.
bool PlayerMovement::CanFly() const {
    // A pending glide blocks normal flight even in Gameplay, the state the game is already in when
    // a revive begins.
    if (_reviveGlideTo || GameManager::Instance->LevelStarting()) return false;
    // The flag is set when a revive glide arrives and lets the flight go on whatever the state;
    // Win, Lose and WaitingInput clear it.
    return _active || GameManager::Instance->CurrentGameState() == GameState::Gameplay;
}

// A drag shorter than the threshold counts as none, which keeps a trembling finger from steering
// or banking the model.
bool PlayerMovement::HasSteeringDrag() const {
    return _prevFrameDelta && _prevFrameDelta->magnitude() >= _minSteeringDrag;
}

// Steering uses the fixed step, not the frame time, so the turn rate matches the physics rate.
void PlayerMovement::RotateContainer() {
    Engine::Transform* container = _playerContainer.get();
    if (!container) return;
    Vector3 angles;
    if (HasSteeringDrag()) {
        const Vector3& d = *_prevFrameDelta;
        // A drag to the right yaws right, and a drag upwards gives negative pitch, which is nose
        // up. With a sensitivity of 5 and a step of 0.02 s, a drag of 10 to the right turns 1
        // degree in this frame.
        angles = Vector3(-d.y, d.x, 0.0f) *
                 (_playerSettings.RotationSensitivity() * Engine::Time::fixedDeltaTime());
    } else if (DesktopSettings::Steering() == SteeringMode::SelfLevelling) {
        LevelContainer(container);
        return;
    }
    // Turning about the world axes while pitched also builds up some roll; the clamp that follows
    // sets roll back to zero as well as limiting pitch and yaw.
    container->Rotate(angles, Engine::Space::World);
    ClampRotation(container, true, true, false);
}

// Pitch and yaw ease back to straight along the course at a rate that brings the widest allowed
// heading back within the duration.
void PlayerMovement::LevelContainer(Engine::Transform* container) {
    // The step is constant, not proportional to the angle. With a limit of 40 degrees, a duration
    // of 2 s and a 0.02 s frame it is 0.4 degrees, so a heading of 10 degrees is level after 0.5
    // s.
    const auto& limits = _playerSettings.RotationConstraints();
    const float t = Engine::Time::deltaTime() / _selfLevellingDuration;
    Vector3 e = container->localEulerAngles();
    auto toward = [t](float angle, float limit) {
        float signedAngle = SignedAngle(angle);
        float step = limit * t;
        // Within one step of straight the angle becomes exactly zero; subtracting a full step
        // there would swing it past and make it jitter.
        return std::abs(signedAngle) <= step ? 0.0f : signedAngle - std::copysign(step, signedAngle);
    };
    container->setLocalEulerAngles(
        Vector3(toward(e.x, limits.MaxRotation_X()), toward(e.y, limits.MaxRotation_Y()), 0.0f));
}

// Banks the model into the turn in proportion to the yaw. With limits of 60 degrees yaw and 30
// roll, a container yaw of 330 means 30 to the left, so k is 0.5 and the target roll -15. Without
// a steering drag, or below the minimum angle, k stays 0 and the model eases upright.
void PlayerMovement::RotateModel() {
    Engine::Transform* model = _model.get();
    if (!model || !_playerContainer) return;
    const auto& limits = _playerSettings.RotationConstraints();
    float yaw = _playerContainer->localEulerAngles().y;
    float side = yaw > 180.0f ? -1.0f : 1.0f;
    float absYaw = yaw > 180.0f ? 360.0f - yaw : yaw;
    float k = 0.0f;
    if (HasSteeringDrag() && absYaw >= _playerSettings.MinPlayerAngleToRotateModel())
        k = absYaw / limits.MaxRotation_Y();
    float roll = Mathf::Lerp(0.0f, side * limits.MaxRotation_Z(), k);
    // Clamped so that a long frame ends on the target roll and not beyond it.
    float t = Mathf::Clamp01(_playerSettings.ModelRotationSpeed() * Engine::Time::deltaTime());
    model->setLocalRotation(Quaternion::Lerp(model->localRotation(), Quaternion::Euler(0.0f, 0.0f, roll), t));
    ClampRotation(model, false, false, true);
}

// Positive pitch is nose down: a full dive gives the maximum speed, level flight and climbs the standard.
void PlayerMovement::UpdateSpeed() {
    if (!_playerContainer) return;
    float maxPitch = _playerSettings.RotationConstraints().MaxRotation_X();
    float pitch = _playerContainer->localEulerAngles().x;
    // Angles above 180 are climbs, since -10 reads as 350. In a dive, with a pitch limit of 40,
    // standard speed 1 and maximum 2, a pitch of 10 gives the factor 0.75 and a speed of 1.25.
    if (pitch <= 180.0f)
        _currentSpeed = Mathf::Lerp(_currentMaxSpeed, _currentStandardSpeed, (maxPitch - pitch) / maxPitch);
    else
        _currentSpeed = _currentStandardSpeed;
}

// An axis whose flag is false is set to zero, not left alone. That is how the container loses its
// roll and the model its pitch and yaw.
void PlayerMovement::ClampRotation(Engine::Transform* target, bool clampX, bool clampY, bool clampZ) const {
    const auto& limits = _playerSettings.RotationConstraints();
    Vector3 e = target->localEulerAngles();
    auto clamp = [](float angle, bool flag, float limit) {
        // The sign has to be restored before clamping: with a limit of 40, 300 becomes -60 and
        // then -40, whereas clamping the raw 300 would flip it to +40.
        return flag ? Mathf::Clamp(SignedAngle(angle), -limit, limit) : 0.0f;
    };
    target->setLocalEulerAngles(Vector3(clamp(e.x, clampX, limits.MaxRotation_X()),
                                        clamp(e.y, clampY, limits.MaxRotation_Y()),
                                        clamp(e.z, clampZ, limits.MaxRotation_Z())));
}

// --------------------------------------------------------------------------------- physics step

// The speed is a distance per physics step, so no time factor.
void PlayerMovement::Move() {
    Vector3 position = _rigidbody ? _rigidbody->position() : transform()->position();
    // Normalised so that the step's length is the speed itself: 0.2 per step at 50 steps a second
    // is 10 units a second.
    Vector3 forward = (_playerContainer ? _playerContainer->forward() : transform()->forward()).normalized();
    Vector3 next = position + forward * _currentSpeed;

    // Only forward travel along z earns coins. The counter restarts from zero after a payout, so
    // distance beyond the threshold is not carried over.
    _coinsDistanceChecker += next.z - position.z;
    if (_coinsDistanceChecker >= _coinsDistance) {
        ScoreManager::Instance->AddDistanceScore(_coinsPerDistance);
        _coinsDistanceChecker = 0.0f;
    }

    // Before the path has a length there is no progress to report (and no win to declare).
    float levelLength = _curvedPath ? _curvedPath->LevelLength() : 0.0f;
    if (levelLength > 0.0f) {
        // The passed length was measured in the last Update, so progress describes the position
        // before this step.
        float progress = _passedLength / levelLength;
        if (OnPlayerProgressChanged.HasListeners()) OnPlayerProgressChanged.Invoke(progress);
        // The broadcast runs inside this call and stops further steps.
        if (progress >= 1.0f) GameManager::Instance->SetGameState(GameState::Win);
    }

    if (_rigidbody)
        _rigidbody->MovePosition(next);
    else
        transform()->setPosition(next);
}

// ---------------------------------------------------------------------------------------- bonuses

void PlayerMovement::ActivateShield() {
    // Outside Gameplay a shield pickup has no effect, so none can start after a win or a loss.
    if (GameManager::Instance->CurrentGameState() != GameState::Gameplay) return;
    // A second pickup restarts the time instead of adding to it: with a duration of 10 s, one
    // taken after 4 s ends the shield at 14 s. The particles are already playing then and are not
    // started again.
    KillIfPlaying(_shieldTween);
    if (!_shieldActive)
        if (Engine::ParticleSystem* ps = ShieldParticles(_shieldComponentsGO)) ps->Play();
    // The callback holds a Ref it can test, as the player may be destroyed before the timer fires.
    Engine::Ref<PlayerMovement> self(this);
    _shieldTween = Engine::Tweens::DelayedCall(_shieldBonusDuration, [self] {
        if (self) self->RemoveShieldBonus();
    });
    _shieldActive = true;
}

// Both the timer and the resets come through here, so it must also work when no shield is up.
void PlayerMovement::RemoveShieldBonus() {
    _shieldActive = false;
    KillIfPlaying(_shieldTween);
    if (Engine::ParticleSystem* ps = ShieldParticles(_shieldComponentsGO))
        ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void PlayerMovement::IncreaseSpeed() {
    KillIfPlaying(_speedupTween);
    StopSpeedUpFades();
    // Taken from the settings, not from the current speed, so repeated arrows do not multiply up:
    // at speed 2 and multiplier 1.5 a second arrow still gives 3, not 4.5.
    _currentStandardSpeed = _speedMultiplier * _playerSettings.Speed();
    _currentMaxSpeed = _playerSettings.MaxSpeed() * _speedMultiplier;
    for (const auto& ps : _speedupParticles) {
        if (!ps) continue;
        // An earlier fade may have left the end colour in place, which would otherwise tint the
        // new burst.
        ps->main().startColor = _startSpeedUpParticlesColor;
        ps->Play();
    }
    // A second arrow during a speed-up must not start a second hum: the end of the speed-up stops one.
    if (!AudioController::Instance->IsPlaying(SoundType::FastMode)) PlaySound(SoundType::FastMode);
    Engine::Ref<PlayerMovement> self(this);
    _speedupTween = Engine::Tweens::DelayedCall(_speedUpDuration, [self] {
        if (self) self->FinishSpeedUp();
    });
}

// The particles keep running after a speed-up; only their colour fades out.
void PlayerMovement::FinishSpeedUp() {
    // Only the two bounds change here; UpdateSpeed derives the actual speed from them in the next
    // flying frame.
    _currentStandardSpeed = _playerSettings.Speed();
    _currentMaxSpeed = _playerSettings.MaxSpeed();
    // Once, not per particle system: without any the sound would never stop.
    StopSound(SoundType::FastMode);
    for (const auto& ps : _speedupParticles) {
        if (!ps) continue;
        // Locals of this iteration are captured by value because the fade runs on long after the
        // loop has ended.
        Engine::Ref<Engine::ParticleSystem> target = ps;
        Engine::Color from = _startSpeedUpParticlesColor, to = _endSpeedUpParticlesColor;
        // The tween animates a plain blend factor from 0 to 1, and the setter turns it into a
        // colour, so 0.5 is halfway between the two.
        _fadingTweens.push_back(Engine::Tweens::To<float>([] { return 0.0f; },
                                                          [target, from, to](float t) {
                                                              if (target)
                                                                  target->main().startColor =
                                                                      Engine::Color::Lerp(from, to, t);
                                                          },
                                                          1.0f, _speedUpParticleDeactivationDuration));
    }
}

// A fade left running would go on overwriting the start colour that a new speed-up has just set.
void PlayerMovement::StopSpeedUpFades() {
    for (const Engine::Tween& fade : _fadingTweens) fade.Kill();
    _fadingTweens.clear();
}

// Calls may repeat: an effect that already plays is not restarted. Switching off only ends
// emission, so particles in the air live out their time.
void PlayerMovement::PlayMagnetEffects(bool active) {
    if (!_magnetParticle) return;
    if (!active)
        _magnetParticle->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    else if (!_magnetParticle->isPlaying())
        _magnetParticle->Play();
}

// ------------------------------------------------------------------------------- state broadcast

void PlayerMovement::SetGameState(GameState gameState) {
    switch (gameState) {
        case GameState::Win:
        case GameState::Lose:
            if (auto* collider = GetComponent<PlayerCollider>()) collider->setEnabled(false);
            // This also cancels a return from the bonus world still waiting for the effect to
            // grow, which would otherwise move the player after the level has ended.
            HidePortalEffect();
            KillIfPlaying(_delayReturnFromPortalTween);
            StopSound(SoundType::FastMode);
            RemoveShieldBonus();
            // Killing the timer skips FinishSpeedUp, so its sound and particles are stopped here
            // by hand. The raised speed bounds stay until a reset or a revive restores them.
            KillIfPlaying(_speedupTween);
            StopSpeedUpFades();
            StopParticles(false);
            _active = false;
            _reviveGlideTo.reset();
            _currentSpeed = 0.0f;
            break;
        case GameState::WaitingInput:
            HidePortalEffect();
            _active = false;
            _reviveGlideTo.reset();
            ResetToDefaults();
            break;
        // Nothing to do on entering play, since CanFly reads the state afresh in each frame and
        // step.
        case GameState::Gameplay:
        case GameState::Pause:
        case GameState::Tutorial:
            break;
    }
}

void PlayerMovement::ResetToDefaults() {
    KillIfPlaying(_delayReturnFromPortalTween);
    _inPortal = false;
    _trackPlayerPos = true;
    RemoveShieldBonus();
    // FinishSpeedUp will not run any more, so the normal speeds are written back directly below.
    KillIfPlaying(_speedupTween);
    transform()->setLocalEulerAngles(_startLocalEulerAngles);
    transform()->setLocalPosition(_startLocalPosition);
    if (_playerContainer) _playerContainer->setLocalEulerAngles(_startContainerEulerAngles);
    if (_model) _model->setLocalEulerAngles(_startModelEulerAngles);
    // The body reads its own pose until the next step; move it with the transform now.
    if (_rigidbody) _rigidbody->setPosition(transform()->position());
    StopSound(SoundType::FastMode);
    _passedLength = 0.0f;
    _coinsDistanceChecker = 0.0f;
    _currentSpeed = _playerSettings.Speed();
    _currentStandardSpeed = _playerSettings.Speed();
    _currentMaxSpeed = _playerSettings.MaxSpeed();
    // Cleared at once, not faded, or old particles would hang where the player was before the jump
    // to the start.
    StopParticles(true);
}

// By the time the action arrives the state machine is back in Gameplay.
void PlayerMovement::TrackUIButtonAction(UIButtonType uiButtonType) {
    if (uiButtonType != UIButtonType::Revive) return;

    HidePortalEffect();
    KillIfPlaying(_delayReturnFromPortalTween);

    // Stays false until the timer started further down sets it again.
    _trackPlayerPos = false;
    auto* collider = GetComponent<PlayerCollider>();
    if (collider) collider->setEnabled(false);
    _inPortal = false;

    RemoveShieldBonus();
    KillIfPlaying(_speedupTween);

    // Level and facing along +z, the direction the sweep below clears, rather than the authored
    // start pose.
    transform()->setLocalEulerAngles(Vector3::zero());
    if (_playerContainer) _playerContainer->setLocalEulerAngles(Vector3::zero());
    if (_model) _model->setLocalEulerAngles(Vector3::zero());

    _coinsDistanceChecker = 0.0f;
    _currentSpeed = _playerSettings.Speed();
    _currentStandardSpeed = _playerSettings.Speed();
    _currentMaxSpeed = _playerSettings.MaxSpeed();

    StopParticles(true);

    Vector3 current = _rigidbody ? _rigidbody->position() : transform()->position();
    Branch* branch = _curvedPath ? _curvedPath->GeneratedBranch() : nullptr;
    // Looks up the path at the progress reached, so the player comes back to the middle of the
    // course however far to the side the crash was.
    std::optional<Vector3> onPath =
        branch ? branch->PointAtZ(_curvedPath->StartPoint().z + _passedLength) : std::nullopt;
    if (!onPath) {
        // The path always runs past the level's end, so this means no path at all: go straight back.
        Engine::Debug::LogError("Vantora: revive found no path position; the player goes straight back");
        onPath = current;
    }
    // Sideways position comes from the path, height from the crash. With a path point of (3, 1,
    // 120), a crash height of 5 and 10 units behind, the result is (3, 5, 110).
    Vector3 revived(onPath->x, current.y, onPath->z - _reviveDistanceBehind);
    ClearCaveParts(revived, Vector3::forward(), _reviveSweepLength, true);
    // The glide back and the camera trailing it cross what stood beside the crash: clear that way too.
    Vector3 glideEnd = revived - Vector3::forward() * _reviveGlideSweepBehind;
    // With no distance between the points there is no direction to normalise and nothing to sweep.
    if ((glideEnd - current).sqrMagnitude() > 0.0f)
        ClearCaveParts(current, (glideEnd - current).normalized(), (glideEnd - current).magnitude(), true);

    Engine::Ref<PlayerMovement> self(this);
    _delayReturnFromPortalTween = Engine::Tweens::DelayedCall(_reviveTrackingDelay, [self] {
        if (self) self->_trackPlayerPos = true;
    });

    StopSound(SoundType::FastMode);
    // Carried back over a few steps rather than put there, so the camera can come along; the
    // flight resumes on arrival.
    _active = false;
    // From here FixedUpdate glides instead of flying. It is set before the collider comes back on,
    // as PlayerCollider ignores hits during the glide.
    _reviveGlideTo = revived;
    if (collider) collider->setEnabled(true);
}

void PlayerMovement::GlideToRevivePosition() {
    Vector3 position = _rigidbody ? _rigidbody->position() : transform()->position();
    // MoveTowards does not overshoot, and the speed is a distance per physics step: 10 units at
    // 0.5 take 20 steps.
    Vector3 next = Vector3::MoveTowards(position, *_reviveGlideTo, _reviveGlideSpeed);
    if (_rigidbody)
        _rigidbody->MovePosition(next);
    else
        transform()->setPosition(next);
    // A squared distance, so arrival means within 0.001 units.
    if ((next - *_reviveGlideTo).sqrMagnitude() > 1e-6f) return;
    _reviveGlideTo.reset();
    _active = true;
}

// ---------------------------------------------------------------------------------- bonus world

void PlayerMovement::MovePlayerToPortal() {
    // A timer left from an earlier return would switch tracking on again in the middle of this
    // trip.
    KillIfPlaying(_delayReturnFromPortalTween);
    RemoveShieldBonus();
    _trackPlayerPos = false;
    // Must be read before the listeners are told, as they may move the player; ReturnToMainScene
    // brings it back to this point.
    _lastPlayerPosInMainScene = _rigidbody ? _rigidbody->position() : transform()->position();
    _inPortal = true;
    if (OnPlayerChangesScene.HasListeners()) OnPlayerChangesScene.Invoke(AppCore::SceneName::Portal);
}

void PlayerMovement::MovePlayerToMainScene(const std::string& portalScene) {
    _trackPlayerPos = false;
    KillIfPlaying(_portalEffectTween);
    Engine::Ref<PlayerMovement> self(this);
    // The return waits until the effect has grown to full size. The tween is kept so that
    // HidePortalEffect can call the return off, and the scene name is copied because the caller's
    // string may be gone by then.
    _portalEffectTween = PortalEffectParticle::Instance->Scale(_portalEffectSize, _portalEffectDuration)
                             .OnComplete([self, portalScene] {
                                 if (self) self->ReturnToMainScene(portalScene);
                             });
}

void PlayerMovement::ReturnToMainScene(const std::string& portalScene) {
    if (Engine::SceneManager::GetSceneByName(portalScene))
        Engine::SceneManager::UnloadSceneAsync(portalScene);
    // The component stays off while the player is moved and the way is cleared, and comes back on
    // after the listeners have been told.
    setEnabled(false);
    if (_rigidbody)
        _rigidbody->setPosition(_lastPlayerPosInMainScene);
    else
        transform()->setPosition(_lastPlayerPosInMainScene);
    // The sweep begins behind the return point, so parts around the player are met as well as
    // those ahead.
    ClearCaveParts(_lastPlayerPosInMainScene - Vector3(0.0f, 0.0f, _returnSweepBehind), Vector3::forward(),
                   _returnSweepLength, false);
    // Needs the position set above, because it reads the player's z to find its place on the path.
    FaceCourseAhead();
    _inPortal = false;
    if (OnPlayerChangesScene.HasListeners()) OnPlayerChangesScene.Invoke(AppCore::SceneName::Main);
    setEnabled(true);
    Engine::Ref<PlayerMovement> self(this);
    _delayReturnFromPortalTween = Engine::Tweens::DelayedCall(_returnTrackingDelay, [self] {
        if (self) self->_trackPlayerPos = true;
    });
    PortalEffectParticle::Instance->Scale(0.0f, _portalEffectDuration);
}

// ------------------------------------------------------------------------------------- helpers

void PlayerMovement::StopParticles(bool clear) {
    auto behavior = clear ? Engine::ParticleSystemStopBehavior::StopEmittingAndClear
                          : Engine::ParticleSystemStopBehavior::StopEmitting;
    for (const auto& ps : _speedupParticles)
        if (ps) ps->Stop(true, behavior);
    if (_magnetParticle) _magnetParticle->Stop(true, behavior);
}

// Turns the flyer's heading along the course ahead of where it stands, within the steering limits.
void PlayerMovement::FaceCourseAhead() {
    // Without a path, a container or a look-ahead distance the heading stays as it was.
    Branch* branch = _curvedPath ? _curvedPath->GeneratedBranch() : nullptr;
    if (!branch || !_playerContainer || _returnHeadingAhead <= 0.0f) return;
    float z = (_rigidbody ? _rigidbody->position() : transform()->position()).z;
    std::optional<Vector3> here = branch->PointAtZ(z);
    std::optional<Vector3> ahead = branch->PointAtZ(z + _returnHeadingAhead);
    if (!here || !ahead) return;
    // Measured from the z axis: a course moving 3 sideways over 3 forward gives 45 degrees, which
    // a yaw limit of 40 cuts to 40.
    float yaw = std::atan2(ahead->x - here->x, ahead->z - here->z) * Mathf::Rad2Deg;
    float limit = _playerSettings.RotationConstraints().MaxRotation_Y();
    _playerContainer->setLocalEulerAngles(Vector3(0.0f, Mathf::Clamp(yaw, -limit, limit), 0.0f));
}

// Stops a pending jump back with the effect's growth.
void PlayerMovement::HidePortalEffect() {
    KillIfPlaying(_portalEffectTween);
    PortalEffectParticle::Instance->Scale(0.0f, 0.0f);
}

// Sweeps ahead of the player's new position and hides the walls and obstacles in the way.
void PlayerMovement::ClearCaveParts(Vector3 start, Vector3 direction, float distance, bool revive) {
    int mask = Engine::LayerMask::GetMask({"Walls", "Obstacle"});
    // Neither layer exists, so no collider could match.
    if (mask == 0) return;
    // Objects moved since the last physics step would otherwise be hit where they used to be.
    Engine::Physics::SyncTransforms();
    std::vector<Engine::Ref<IReviveClearable>> found;
    for (const Engine::RaycastHit& hit :
         Engine::Physics::SphereCastAll(start, _sweepRadius, direction, distance, mask)) {
        if (!hit.collider) continue;
        IReviveClearable* clearable = hit.collider->gameObject()->GetComponentInParent<IReviveClearable>();
        if (!clearable) continue;
        Engine::Ref<IReviveClearable> ref(clearable);
        // Several colliders can lead to the same parent, and each part should be told to hide
        // once.
        if (std::find(found.begin(), found.end(), ref) == found.end()) found.push_back(ref);
    }
    // A revive also clears every live hazard in the swept stretch of cave, wherever it stands
    // across it: laser beams and flames reach the flight line from the side, and birds and
    // hovercars move into it.
    if (revive) {
        for (Structure* structure : Engine::FindObjectsOfType<Structure>()) {
            float z = structure->transform()->position().z;
            // The minimum and maximum let the range work for a backward sweep too. From z 100 over
            // 50 units straight back, with radius 2 and reach 10, it runs from 48 to 110; straight
            // ahead it runs from 98 to 160.
            float from = std::min(start.z, start.z + direction.z * distance) - _sweepRadius;
            float to = std::max(start.z, start.z + direction.z * distance) + _reviveHazardReach;
            if (!structure->IsHazard() || z < from || z > to) continue;
            // Converted to the interface so that a structure the sweep already met compares equal
            // and is not added twice.
            Engine::Ref<IReviveClearable> ref(static_cast<IReviveClearable*>(structure));
            if (std::find(found.begin(), found.end(), ref) == found.end()) found.push_back(ref);
        }
    }
    // Hiding may switch colliders off, so the hits are all read first.
    for (auto& clearable : found) {
        if (!clearable) continue;
        if (revive)
            clearable->HideForRevive();
        else
            clearable->HideForReturn();
    }
}

}  // namespace Vantora
