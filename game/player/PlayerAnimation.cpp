/*
 * Drives the player's body from the menu to the finish, using an animator, tweens and a per-frame
 * routine in turn. Start records the built pose, and everything later is measured from it or
 * returns to it. The start button launches the take-off: the animator plays the jump, then is
 * switched off while tweens bring the bones to the recorded pose, and the movement is activated at
 * the end. During play the routine turns the last drag, the player's rotation and the model's
 * pitch into bone angles. Waiting for input stops the routine first and then undoes all of this
 * for the next round.
 */
#include "game/player/PlayerAnimation.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/input/InputController.h"
#include "framework/input/MouseData.h"
#include "framework/utilities/TweenExtensions.h"
#include "game/player/PlayerMovement.h"

namespace Vantora {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
namespace TransformTweens = Engine::TransformTweens;

namespace {

const char* const kIdleState = "Idle";
const char* const kRunningJumpTrigger = "RunningJump";
// This trigger is only cleared here, together with the jump trigger, when the pose is reset.
const char* const kEmptyTrigger = "Empty";
const char* const kStaticPlayerPartsTag = "StaticPlayerParts";

// An Euler angle in 0..360 read as an angle away from 0, the way the legs measure their swing.
float Unwrapped(float degrees) {
    // 10 and 350 both give 10, so the direction is lost. Callers that need it must take it from
    // the original angle, as BodyAnimationStep does for _pitchedDown.
    return degrees >= 180.0f ? 360.0f - degrees : degrees;
}

Vector3 EulerOf(const Engine::Ref<Transform>& t) {
    // An unset bone records zeros, which are never applied because the writing functions skip
    // unset bones too.
    return t ? t->localEulerAngles() : Vector3::zero();
}

void SetLocalEuler(const Engine::Ref<Transform>& t, Vector3 euler) {
    if (t) t->setLocalEulerAngles(euler);
}

}  // namespace

// ------------------------------------------------------------------------------------ lifecycle

void PlayerAnimation::Start() {
    SaveDefaults();
}

void PlayerAnimation::OnEnable() {
    SubscribeToInput();
}

void PlayerAnimation::Update() {
    // The touch service may come up after this component.
    if (!_input) SubscribeToInput();
}

// Touches reach the body only while it is enabled.
void PlayerAnimation::OnDisable() {
    UnsubscribeFromInput();
    // Dropping the last drag keeps the arms from holding an old steering pose when the component
    // is enabled again.
    _inputFrameDelta.reset();
}

void PlayerAnimation::OnDestroy() {
    // The delayed call and the completion callbacks capture this component, so they must not
    // outlive it.
    for (Engine::Tween& tween : _tweens) tween.Kill();
    _tweens.clear();
}

void PlayerAnimation::SubscribeToInput() {
    _input = &AppCore::InputController::Instance.Get();
    // Passing this as the owner is what lets UnsubscribeFromInput remove the three handlers
    // without keeping a handle for each.
    _input->OnMouseTouchedEvent().Subscribe([this](const AppCore::MouseData& m) { MouseDown(m); }, this);
    _input->OnMouseHoldEvent().Subscribe([this](const AppCore::MouseData& m) { MouseHold(m); }, this);
    _input->OnMouseReleasedEvent().Subscribe([this](const AppCore::MouseData& m) { MouseUp(m); }, this);
}

void PlayerAnimation::UnsubscribeFromInput() {
    // If another service has taken the place of the one subscribed to, the old pointer is only
    // forgotten, not used.
    if (_input && _input == &AppCore::InputController::Instance.Get()) {
        _input->OnMouseTouchedEvent().UnsubscribeOwner(this);
        _input->OnMouseHoldEvent().UnsubscribeOwner(this);
        _input->OnMouseReleasedEvent().UnsubscribeOwner(this);
    }
    _input = nullptr;
}

// ---------------------------------------------------------------------------------------- input

void PlayerAnimation::MouseDown(const AppCore::MouseData& mouseData) {
    Engine::Vector2 d = mouseData.FrameDragDelta();
    // Unlike MouseHold, a touch stores even a zero drag, which replaces whatever was there. Zero
    // never exceeds the arm threshold, so the arms stay at their default until the finger moves.
    _inputFrameDelta = Vector3(d.x, d.y, 0.0f);
}

// A finger that stops keeps the arms in the steering pose of its last movement.
void PlayerAnimation::MouseHold(const AppCore::MouseData& mouseData) {
    Engine::Vector2 d = mouseData.FrameDragDelta();
    if (d.x == 0.0f && d.y == 0.0f) return;
    _inputFrameDelta = Vector3(d.x, d.y, 0.0f);
}

void PlayerAnimation::MouseUp(const AppCore::MouseData&) {
    _inputFrameDelta.reset();
}

// ------------------------------------------------------------------------------------ broadcast

void PlayerAnimation::SetGameState(GameState gameState) {
    switch (gameState) {
        case GameState::WaitingInput:
            // The routine has to stop before the reset, or its next step would bend the restored
            // bones again.
            StopBodyAnimation();
            ResetToDefaults();
            break;
        case GameState::Gameplay:
            StartBodyAnimation();
            break;
        case GameState::Win:
            // The body routine is not stopped here, so a running one goes on bending the bones
            // during the glide.
            PlayFinishAnimation();
            break;
        case GameState::Lose:
            StopBodyAnimation();
            break;
        default:
            break;
    }
}

void PlayerAnimation::TrackUIButtonAction(UIButtonType uiButtonType) {
    // Losing stopped the routine, so a revive starts it again without repeating the take-off.
    if (uiButtonType == UIButtonType::Revive)
        StartBodyAnimation();
    else if (uiButtonType == UIButtonType::StartGame)
        PlayGameplayAnimation();
}

// ----------------------------------------------------------------------------------- operations

void PlayerAnimation::SaveDefaults() {
    // Must run while the bones still stand in their built pose, since every later reset and bend
    // uses these values as its zero point.
    _bonesData = BonesData(_player.get());
    _defaulLeftLegEuler = _nextLeftLegEuler = EulerOf(_leftLeg);
    _defaulRightLegEuler = _nextRightLegEuler = EulerOf(_rightLeg);
    _defaultLeftUpperArmsRotation = EulerOf(_upperArmLeft);
    _defaultRightUpperArmsRotation = EulerOf(_upperArmRight);
    _leftFootStandardLocalEulerAngles = EulerOf(_leftFoot);
    _rightFootStandardLocalEulerAngles = EulerOf(_rightFoot);
    _leftKneeStandardLocalEulerAngles = EulerOf(_leftKnee);
    _rightKneeStandardLocalEulerAngles = EulerOf(_rightKnee);
    _leftBottomWingsStandardLocalEulerAngles = EulerOf(_leftBoneBottomWings);
    _rightBottomWingsStandardLocalEulerAngles = EulerOf(_rightBoneBottomWings);
    // Comes last, after all the angles have been read.
    if (_animator) _animator->setEnabled(true);
}

void PlayerAnimation::ResetToDefaults() {
    // The animator is off while tweens are stopped and bones are written, and comes back on at the
    // end of the reset.
    if (_animator) _animator->setEnabled(false);
    // Besides the motion, this cancels a pending flying-pose call, which would otherwise switch
    // the animator off in the middle of the menu.
    for (Engine::Tween& tween : _tweens) AppCore::TweenExtensions::KillIfPlaying(tween);
    _tweens.clear();
    if (_wingsAppearingPS)
        _wingsAppearingPS->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (_animator) {
        _animator->Play(kIdleState);
        // A trigger that was set but not yet consumed would stay pending and could start the jump
        // from the idle state.
        _animator->ResetTrigger(kEmptyTrigger);
        _animator->ResetTrigger(kRunningJumpTrigger);
    }
    SetLocalEuler(_upperArmLeft, _defaultLeftUpperArmsRotation);
    SetLocalEuler(_upperArmRight, _defaultRightUpperArmsRotation);
    SetLocalEuler(_leftLeg, _defaulLeftLegEuler);
    SetLocalEuler(_rightLeg, _defaulRightLegEuler);
    // Without this the legs would begin the next flight by heading for a trembling target left
    // from the last one.
    _nextLeftLegEuler = _defaulLeftLegEuler;
    _nextRightLegEuler = _defaulRightLegEuler;
    // The finish glide moves the player away from its place; a new level stands it back there.
    if (_player) {
        Vector3 position, euler;
        if (_bonesData.GetLocalPosition(_player.get(), position)) _player->setLocalPosition(position);
        if (_bonesData.GetLocalEuler(_player.get(), euler)) _player->setLocalEulerAngles(euler);
    }
    // Hidden until EnableWings shows them at the end of the next take-off.
    if (_wingsParent) _wingsParent->SetActive(false);
    if (_animator) _animator->setEnabled(true);
}

void PlayerAnimation::PlayGameplayAnimation() {
    if (_player && _gameplayTransformReference) {
        Transform* player = _player.get();
        // Read once, so moving the reference during the take-off does not change the destination.
        Vector3 target = _gameplayTransformReference->position();
        float d = _gameplayAnimationDuration;
        // Three linear tweens of equal length add up to one straight path at constant speed.
        _tweens.push_back(TransformTweens::MoveX(player, target.x, d).SetEase(Engine::Ease::Linear));
        _tweens.push_back(TransformTweens::MoveY(player, target.y, d).SetEase(Engine::Ease::Linear));
        _tweens.push_back(TransformTweens::MoveZ(player, target.z, d).SetEase(Engine::Ease::Linear));
        // The wings hang on the end of this rotation, so without a player or a reference they are
        // not shown by the take-off.
        _tweens.push_back(TransformTweens::Rotate(player, _gameplayTransformReference->eulerAngles(), d)
                              .SetEase(Engine::Ease::Linear)
                              .OnComplete([this] { EnableWings(); }));
    }
    // Runs on its own timer beside the flight above, so the bones may start returning before the
    // player has reached the reference.
    _tweens.push_back(Engine::Tweens::DelayedCall(
        _delayBeforeUpdatingTheBones, [this] { UpdateBonesToFlyingPose(); }, true));
    if (_animator) _animator->SetTrigger(kRunningJumpTrigger);
}

// The animator lets go of the bones, which fly back to the pose they were built in.
void PlayerAnimation::UpdateBonesToFlyingPose() {
    // The clip and the tweens would otherwise both drive the same bones.
    if (_animator) _animator->setEnabled(false);
    if (!_player) return;
    for (Transform* t : _player->gameObject()->GetComponentsInChildren<Transform>()) {
        // Tagged parts are skipped and get neither tween.
        if (t->CompareTag(kStaticPlayerPartsTag)) continue;
        Vector3 position, euler;
        // Whatever was hidden when the pose was saved has no flying pose; it stays as it is.
        if (!_bonesData.GetLocalPosition(t, position) || !_bonesData.GetLocalEuler(t, euler)) continue;
        _tweens.push_back(
            TransformTweens::LocalRotate(t, euler, _bonesUpdatingDuration).SetEase(Engine::Ease::Linear));
        _tweens.push_back(TransformTweens::LocalMove(t, position, _bonesUpdatingDuration)
                              .SetEase(Engine::Ease::Linear)
                              .OnComplete([this] {
                                  // Every bone's move carries this callback, so the movement is
                                  // activated once per bone at about the same time. If no bone
                                  // qualifies, nothing here activates it.
                                  if (_playerMovement) _playerMovement->setActive(true);
                              }));
    }
}

void PlayerAnimation::PlayFinishAnimation() {
    if (!_player) return;
    // The offset is added to the place where the player finished, in world axes, so the glide has
    // the same length and direction wherever that is.
    Vector3 end = _player->position() + _endPositionOffset;
    // The model turns at once, while the player itself turns over time below.
    if (_model) _model->LookAt(end);
    _tweens.push_back(TransformTweens::Move(_player.get(), end, _endAnimationDuration));
    // Faces the end point: the look rotation's angles are degrees, as the tween takes them.
    Vector3 toEnd = end - _player->position();
    // With a zero offset there is no direction to look in, so the rotation is left out.
    if (toEnd.sqrMagnitude() > 0) {
        Vector3 facing = Quaternion::LookRotation(toEnd).eulerAngles();
        _tweens.push_back(TransformTweens::Rotate(_player.get(), facing, _endPlayerRotationDuration));
    }
}

void PlayerAnimation::EnableWings() {
    if (_wingsAppearingPS) _wingsAppearingPS->Play();
    if (_wingsParent) _wingsParent->SetActive(true);
}

float PlayerAnimation::GetProgressWithNegativeAngle(float curr, float min, float max) {
    // With a positive minimum the result is just the share of max: 30 of 60 gives 0.5, and min
    // itself does not map to 0.
    if (min > 0) return curr / max;
    // Shifting by |min| before the wrap turns angles just below 360 into small negative ones. For
    // -40..40, 350 gives 390, wrapped to 30, and 30 / 80 = 0.375; 20 gives 60 / 80 = 0.75. Angles
    // outside the range are not clamped and give more than 1.
    return std::fmod(std::fabs(min) + curr, 360.0f) / (std::fabs(min) + max);
}

// ---------------------------------------------------------------------------------- body routine

void PlayerAnimation::StartBodyAnimation() {
    // Stopping first means a second start, such as play followed by a revive, never leaves two
    // loops bending the same bones.
    StopBodyAnimation();
    _bodyRoutine = StartRoutine(BodyAnimation());
}

void PlayerAnimation::StopBodyAnimation() {
    if (_bodyRoutine) StopRoutine(*_bodyRoutine);
    // The id is cleared along with the routine, because BodyAnimationRunning reports whether one
    // is held.
    _bodyRoutine.reset();
}

Engine::Routine PlayerAnimation::BodyAnimation() {
    while (_active) {
        // The first step comes before the first wait; each later one runs at the end of a frame,
        // so there is one step per frame.
        BodyAnimationStep();
        co_await Engine::WaitForEndOfFrame();
    }
    _bodyRoutine.reset();
}

void PlayerAnimation::BodyAnimationStep() {
    // The rotation limits come from the movement component, so without it there is no scale for
    // any of the angles.
    if (!_player || !_playerMovement) return;
    const RotationConstraints& limits = _playerMovement->PlayerSettings().RotationConstraints();
    Vector3 euler = _player->localEulerAngles();
    // Both values are 0.5 when the player faces straight ahead, and reach 0 and 1 at the two
    // rotation limits.
    float v = GetProgressWithNegativeAngle(euler.x, -limits.MaxRotation_X(), limits.MaxRotation_X());
    float h = GetProgressWithNegativeAngle(euler.y, -limits.MaxRotation_Y(), limits.MaxRotation_Y());
    float dt = Engine::Time::deltaTime();

    // The arms mirror each other: at h = 0.75 the left one gets 0.25 and the right one 0.75, and
    // the last argument flips the sign of z.
    AnimateUpperArm(_upperArmLeft.get(), _defaultLeftUpperArmsRotation, 1.0f - h, v, _inputFrameDelta, dt,
                    -1.0f);
    AnimateUpperArm(_upperArmRight.get(), _defaultRightUpperArmsRotation, h, v, _inputFrameDelta, dt, 1.0f);
    // The trembling blends all axes of the leg, z included, towards its target. AnimateLegs must
    // therefore come later, as it sets the final z angle.
    AnimatTremblingLeg(_leftLeg.get(), _nextLeftLegEuler, _defaulLeftLegEuler, _leftLegEulerDirection, dt);
    AnimatTremblingLeg(_rightLeg.get(), _nextRightLegEuler, _defaulRightLegEuler, _rightLegEulerDirection,
                       dt);

    float pitch = _model ? _model->localEulerAngles().x : 0.0f;
    // With a limit of 60, a pitch of 330 is 30 away from level and gives 0.5; 330 is not below
    // 180, so the opened targets apply.
    float opening = Unwrapped(pitch) / limits.MaxRotation_X();
    // The model's pitch picks the closed (diving) or the opened (climbing) targets.
    _pitchedDown = pitch < 180.0f;
    AnimateLegs(opening, h, true, _defaulLeftLegEuler, _leftLeg.get());
    AnimateLegs(opening, h, false, _defaulRightLegEuler, _rightLeg.get());
    AnimateFoot(opening, _leftFootStandardLocalEulerAngles, _leftFoot.get());
    AnimateFoot(opening, _rightFootStandardLocalEulerAngles, _rightFoot.get());
    AnimateKnee(opening, _leftKneeStandardLocalEulerAngles, _leftKnee.get());
    AnimateKnee(opening, _rightKneeStandardLocalEulerAngles, _rightKnee.get());
    AnimateBottomWings(opening, _leftBottomWingsStandardLocalEulerAngles, _leftBoneBottomWings.get());
    AnimateBottomWings(opening, _rightBottomWingsStandardLocalEulerAngles, _rightBoneBottomWings.get());
}

void PlayerAnimation::AnimateUpperArm(Transform* arm, Vector3 defaultEuler, float h, float v,
                                      const std::optional<Vector3>& frameDelta, float deltaTime, float side) {
    if (!arm) return;
    float x = defaultEuler.x;
    float z = defaultEuler.z;
    // Takes y from the arm as it stands, so the target asks for no turn about that axis.
    float y = arm->localEulerAngles().y;
    // Without a drag, or with one no longer than the threshold, x and z keep their defaults and
    // the arm drifts back to rest.
    if (frameDelta && frameDelta->magnitude() > _minFrameDeltaUpperArms) {
        x = Mathf::Lerp(_minUpperArmRotationVertical, _maxUpperArmRotationVertical, h);
        z = -Mathf::Lerp(_minUpperArmRotationDiving, _maxUpperArmRotationDiving, v) * side;
    }
    // Drawn anew in each step and added in both cases, so the arms quiver even when nobody is
    // steering.
    x += Engine::Random::Range(_minHorizontalUpperArmsNoise, _maxHorizontalUpperArmsNoise);
    Quaternion current = arm->localRotation();
    Quaternion blended =
        Quaternion::Lerp(current, Quaternion::Euler(x, y, z), _upperArmsRotationRate * deltaTime);
    // The blend must not alter this component of the quaternion. Putting the old value back breaks
    // the unit length, which normalized() restores before the rotation is applied.
    blended.y = current.y;
    arm->setLocalRotation(blended.normalized());
}

void PlayerAnimation::AnimatTremblingLeg(Transform* leg, Vector3& next, Vector3 defaultEuler, float& sign,
                                         float deltaTime) {
    if (!leg) return;
    float a = Unwrapped(leg->localEulerAngles().x);
    // Only sizes are compared because Unwrapped drops the sign: a target of -5 is read back as 355
    // and unwrapped to 5. The 0.1 tolerance is needed since a blend that covers part of the
    // remaining way may never land exactly on its target.
    if (std::fabs(std::fabs(a) - std::fabs(next.x)) < 0.1f) {
        // With a default of 0 and draws of 4 and 3, the targets are 4 and then -3 when sign starts
        // at 1; flipping it makes the leg swing to the other side each time.
        next.x = defaultEuler.x + sign * Engine::Random::Range(_minVerticalLegsNoise, _maxVerticalLegsNoise);
        sign = -sign;
    }
    leg->setLocalRotation(
        Quaternion::Lerp(leg->localRotation(), Quaternion::Euler(next), _legRotationRate * deltaTime));
}

// One bone turned about `axis` from its standard angle towards its closed (diving) or opened
// (climbing) target, `opening` of the way.
void PlayerAnimation::Bend(Transform* bone, Vector3 standard, float Vector3::*axis, float closedDelta,
                           float openedDelta, float opening) const {
    if (!bone) return;
    float from = standard.*axis;
    // With a standard of 10 and a closed delta of 30, diving aims at -20, and an opening of 0.5
    // gives -5. Starting from the standard angle rather than the current one keeps the bend from
    // adding up over the frames.
    float target = _pitchedDown ? from - closedDelta : from + openedDelta;
    // Only the chosen axis is replaced, so the trembling on a leg's x angle survives the bend
    // about z.
    Vector3 e = bone->localEulerAngles();
    e.*axis = Mathf::Lerp(from, target, opening);
    bone->setLocalEulerAngles(e);
}

void PlayerAnimation::AnimateLegs(float opening, float h, bool left, Vector3 standard, Transform* leg) {
    // The legs spread to opposite sides, so the right one gets both deltas with the sign turned.
    float s = left ? 1.0f : -1.0f;
    float c = h >= 0.5f ? 2.0f * (h - 0.5f) : -h;
    // The leg on the inside of a turn opens with it.
    if ((left && h < 0.5f) || (!left && h > 0.5f)) opening = (c + opening) / 2.0f;
    Bend(leg, standard, &Vector3::z, s * _closedLegsEulerAnglesDelta, s * _openedLegsEulerAnglesDelta,
         opening);
}

void PlayerAnimation::AnimateFoot(float opening, Vector3 standard, Transform* foot) {
    // Both feet use the same signs, as they bend about x and need no mirroring; the knees work
    // alike.
    Bend(foot, standard, &Vector3::x, _closedLegsFootEulerAngleDelta, _openedLegsFootEulerAngleDelta,
         opening);
}

void PlayerAnimation::AnimateKnee(float opening, Vector3 standard, Transform* knee) {
    Bend(knee, standard, &Vector3::x, _closedLegsKneeEulerAngleDelta, _openedLegsKneeEulerAngleDelta,
         opening);
}

void PlayerAnimation::AnimateBottomWings(float opening, Vector3 standard, Transform* bone) {
    // Left and right bones get the same signed delta about z, unlike the legs, whose deltas are
    // mirrored.
    Bend(bone, standard, &Vector3::z, _closedLegsBottomWingsBoneEulerAngleDelta,
         _openedLegsBottomWingsBoneEulerAngleDelta, opening);
}

}  // namespace Vantora
