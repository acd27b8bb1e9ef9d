/*
 * Declares the component that poses the player's body, with its tuning values, its scene links and
 * the state it carries between frames. Fields exposes the tuning values and most of the links by
 * name, and checks that the noise ranges are in order. Game state changes, button presses and
 * touches come in through the public methods, while the private ones do the bending. The angles
 * saved by SaveDefaults are the common base, so it has to run before a reset or a flight.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/flow/IUIButtonListener.h"
#include "game/player/BonesData.h"

namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine
namespace AppCore {
class IInputController;
class MouseData;
}  // namespace AppCore

namespace Vantora {

class PlayerMovement;

// The flying body: the idle clip in the menu, the jump into the flying pose at start, the bones
// bent from the steering during play, and the glide to the end point at the finish.
class PlayerAnimation final : public Engine::Behaviour, public IGameStateTrackable, public IUIButtonListener {
public:
    // Scene data
    int32_t _order = 0;
    Engine::Ref<Engine::Animator> _animator;
    // Supplies the rotation limits for every body step and is activated once the bones have
    // reached the flying pose.
    Engine::Ref<PlayerMovement> _playerMovement;
    // Root of the saved pose and the transform that the take-off and the finish glide move.
    Engine::Ref<Engine::Transform> _player;
    // Its pitch decides how far legs, feet, knees and bottom wings bend; when unset, the pitch
    // counts as level.
    Engine::Ref<Engine::Transform> _model;
    Engine::Ref<Engine::GameObject> _wingsParent;
    Engine::Ref<Engine::ParticleSystem> _wingsAppearingPS;
    // Added to the player's world position at the moment of the win.
    Engine::Vector3 _endPositionOffset;
    float _endAnimationDuration = 0;
    float _endPlayerRotationDuration = 0;
    Engine::Ref<Engine::Transform> _gameplayTransformReference;
    float _gameplayAnimationDuration = 0;
    // Counted from the start press, like the flight itself. With a flight of 1 s, a delay of 0.6 s
    // and a bone time of 0.5 s, the wings appear at 1.0 s and the movement is activated at 1.1 s.
    float _delayBeforeUpdatingTheBones = 0;
    float _bonesUpdatingDuration = 0;
    Engine::Ref<Engine::Transform> _upperArmLeft;
    Engine::Ref<Engine::Transform> _upperArmRight;
    // Multiplied by the frame time to give the share of the remaining way: a rate of 5 at 0.02 s
    // covers a tenth per step.
    float _upperArmsRotationRate = 0;
    // Length a frame's drag must exceed before the arms leave their default angles.
    float _minFrameDeltaUpperArms = 0;
    // Ends of the arm's x angle, chosen by the sideways turn of the player. Their order is not
    // checked, so a minimum above the maximum simply reverses the swing.
    float _maxUpperArmRotationVertical = 0;
    float _minUpperArmRotationVertical = 0;
    // Ends of the arm's z angle, chosen by the player's pitch; the sign is turned for the right
    // arm.
    float _maxUpperArmRotationDiving = 0;
    float _minUpperArmRotationDiving = 0;
    // Degrees added to the arm's x angle; the range may reach below zero to quiver both ways.
    float _minHorizontalUpperArmsNoise = 0;
    float _maxHorizontalUpperArmsNoise = 0;
    Engine::Ref<Engine::Transform> _leftLeg;
    Engine::Ref<Engine::Transform> _rightLeg;
    // Sizes only: the side of the swing comes from the leg direction fields, which is why these
    // ranges start at 0.
    float _minVerticalLegsNoise = 0;
    float _maxVerticalLegsNoise = 0;
    float _legRotationRate = 0;
    // An opened delta is added to the standard angle and a closed one subtracted, so two positive
    // values bend in opposite directions. The same holds for the foot, knee and wing pairs below.
    float _openedLegsEulerAnglesDelta = 0;
    float _closedLegsEulerAnglesDelta = 0;
    Engine::Ref<Engine::Transform> _leftFoot;
    Engine::Ref<Engine::Transform> _rightFoot;
    float _openedLegsFootEulerAngleDelta = 0;
    float _closedLegsFootEulerAngleDelta = 0;
    Engine::Ref<Engine::Transform> _leftKnee;
    Engine::Ref<Engine::Transform> _rightKnee;
    float _openedLegsKneeEulerAngleDelta = 0;
    float _closedLegsKneeEulerAngleDelta = 0;
    Engine::Ref<Engine::Transform> _leftBoneBottomWings;
    Engine::Ref<Engine::Transform> _rightBoneBottomWings;
    float _openedLegsBottomWingsBoneEulerAngleDelta = 0;
    float _closedLegsBottomWingsBoneEulerAngleDelta = 0;

    // The wings' appearing burst comes with the character's art, which wires it.
    template <typename V>
    void Fields(V& v) {
        v.Order("PlayerAnimation", _order);
        v("_animator", _animator);
        v("_playerMovement", _playerMovement);
        v("_player", _player);
        v("_model", _model);
        v("_wingsParent", _wingsParent);
        v("_endPositionOffset", _endPositionOffset, -1e4, 1e4);
        v("_endAnimationDuration", _endAnimationDuration, 0, 60);
        v("_endPlayerRotationDuration", _endPlayerRotationDuration, 0, 60);
        v("_gameplayTransformReference", _gameplayTransformReference);
        v("_gameplayAnimationDuration", _gameplayAnimationDuration, 0, 60);
        v("_delayBeforeUpdatingTheBones", _delayBeforeUpdatingTheBones, 0, 60);
        v("_bonesUpdatingDuration", _bonesUpdatingDuration, 0, 60);
        v("_upperArmLeft", _upperArmLeft);
        v("_upperArmRight", _upperArmRight);
        v("_upperArmsRotationRate", _upperArmsRotationRate, 0, 1000);
        v("_minFrameDeltaUpperArms", _minFrameDeltaUpperArms, 0, 1e4);
        v("_maxUpperArmRotationVertical", _maxUpperArmRotationVertical, -360, 360);
        v("_minUpperArmRotationVertical", _minUpperArmRotationVertical, -360, 360);
        v("_maxUpperArmRotationDiving", _maxUpperArmRotationDiving, -360, 360);
        v("_minUpperArmRotationDiving", _minUpperArmRotationDiving, -360, 360);
        v("_minHorizontalUpperArmsNoise", _minHorizontalUpperArmsNoise, -90, 90);
        v("_maxHorizontalUpperArmsNoise", _maxHorizontalUpperArmsNoise, -90, 90);
        // Equal ends pass and give a constant offset instead of noise.
        v.Check(_minHorizontalUpperArmsNoise <= _maxHorizontalUpperArmsNoise, "_maxHorizontalUpperArmsNoise",
                "must not be below _minHorizontalUpperArmsNoise");
        v("_leftLeg", _leftLeg);
        v("_rightLeg", _rightLeg);
        v("_minVerticalLegsNoise", _minVerticalLegsNoise, 0, 90);
        v("_maxVerticalLegsNoise", _maxVerticalLegsNoise, 0, 90);
        v.Check(_minVerticalLegsNoise <= _maxVerticalLegsNoise, "_maxVerticalLegsNoise",
                "must not be below _minVerticalLegsNoise");
        v("_legRotationRate", _legRotationRate, 0, 1000);
        v("_openedLegsEulerAnglesDelta", _openedLegsEulerAnglesDelta, -180, 180);
        v("_closedLegsEulerAnglesDelta", _closedLegsEulerAnglesDelta, -180, 180);
        v("_leftFoot", _leftFoot);
        v("_rightFoot", _rightFoot);
        v("_openedLegsFootEulerAngleDelta", _openedLegsFootEulerAngleDelta, -180, 180);
        v("_closedLegsFootEulerAngleDelta", _closedLegsFootEulerAngleDelta, -180, 180);
        v("_leftKnee", _leftKnee);
        v("_rightKnee", _rightKnee);
        v("_openedLegsKneeEulerAngleDelta", _openedLegsKneeEulerAngleDelta, -180, 180);
        v("_closedLegsKneeEulerAngleDelta", _closedLegsKneeEulerAngleDelta, -180, 180);
        v("_leftBoneBottomWings", _leftBoneBottomWings);
        v("_rightBoneBottomWings", _rightBoneBottomWings);
        v("_openedLegsBottomWingsBoneEulerAngleDelta", _openedLegsBottomWingsBoneEulerAngleDelta, -180, 180);
        v("_closedLegsBottomWingsBoneEulerAngleDelta", _closedLegsBottomWingsBoneEulerAngleDelta, -180, 180);
    }

    int32_t Order() const override { return _order; }
    bool BodyAnimationRunning() const { return _bodyRoutine.has_value(); }
    // This frame's drag, or none while the finger is up.
    const std::optional<Engine::Vector3>& InputFrameDelta() const { return _inputFrameDelta; }
    // Refers to the live member, so a later SaveDefaults changes what the caller sees.
    const BonesData& SavedPose() const { return _bonesData; }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void MouseDown(const AppCore::MouseData& mouseData);
    void MouseHold(const AppCore::MouseData& mouseData);
    void MouseUp(const AppCore::MouseData& mouseData);

    void SetGameState(GameState gameState) override;
    void TrackUIButtonAction(UIButtonType uiButtonType) override;

    // Overwrites the saved pose with whatever the bones show now, so calling it in mid-flight
    // would make that the new default.
    void SaveDefaults();
    // Relies on SaveDefaults having run; before that the saved angles are all zero.
    void ResetToDefaults();
    void PlayGameplayAnimation();
    void PlayFinishAnimation();
    void EnableWings();

    // Maps an Euler angle read in 0..360 onto 0..1 across min..max.
    static float GetProgressWithNegativeAngle(float curr, float min, float max);

private:
    Engine::Routine BodyAnimation();
    void BodyAnimationStep();
    void StartBodyAnimation();
    void StopBodyAnimation();
    void UpdateBonesToFlyingPose();
    // `h` and `v` are progress values from 0 to 1 within the rotation limits, not angles; `side`
    // is -1 for the left arm and 1 for the right.
    void AnimateUpperArm(Engine::Transform* arm, Engine::Vector3 defaultEuler, float h, float v,
                         const std::optional<Engine::Vector3>& frameDelta, float deltaTime, float side);
    // Writes back through `next` and `sign`, so each leg needs its own pair that lives on between
    // steps.
    void AnimatTremblingLeg(Engine::Transform* leg, Engine::Vector3& next, Engine::Vector3 defaultEuler,
                            float& sign, float deltaTime);
    // The member pointer lets one function serve feet and knees, which bend about x, as well as
    // legs and bottom wings, which bend about z. It reads _pitchedDown, so that must be set
    // earlier in the same step.
    void Bend(Engine::Transform* bone, Engine::Vector3 standard, float Engine::Vector3::*axis,
              float closedDelta, float openedDelta, float opening) const;
    void AnimateLegs(float opening, float h, bool left, Engine::Vector3 standard, Engine::Transform* leg);
    void AnimateFoot(float opening, Engine::Vector3 standard, Engine::Transform* foot);
    void AnimateKnee(float opening, Engine::Vector3 standard, Engine::Transform* knee);
    void AnimateBottomWings(float opening, Engine::Vector3 standard, Engine::Transform* bone);
    void SubscribeToInput();
    void UnsubscribeFromInput();

    BonesData _bonesData;
    Engine::Vector3 _defaultLeftUpperArmsRotation;
    Engine::Vector3 _defaultRightUpperArmsRotation;
    Engine::Vector3 _defaulLeftLegEuler;
    Engine::Vector3 _defaulRightLegEuler;
    // Where each leg is trembling to at present; replaced as soon as the leg gets there.
    Engine::Vector3 _nextLeftLegEuler;
    Engine::Vector3 _nextRightLegEuler;
    // Fixed reference angles for Bend, which offsets from these and never from the bone's present
    // angle.
    Engine::Vector3 _leftFootStandardLocalEulerAngles;
    Engine::Vector3 _rightFootStandardLocalEulerAngles;
    Engine::Vector3 _leftKneeStandardLocalEulerAngles;
    Engine::Vector3 _rightKneeStandardLocalEulerAngles;
    Engine::Vector3 _leftBottomWingsStandardLocalEulerAngles;
    Engine::Vector3 _rightBottomWingsStandardLocalEulerAngles;
    // Opposite starting signs send the two legs off to different sides.
    float _leftLegEulerDirection = 1;
    float _rightLegEulerDirection = -1;
    // Empty means no finger is down, which differs from a stored zero drag, though both leave the
    // arms at rest.
    std::optional<Engine::Vector3> _inputFrameDelta;
    bool _active = true;
    // This step's model pitch is nose down (or level).
    bool _pitchedDown = true;
    // Holds a value from the start of the routine until it is stopped or ends.
    std::optional<Engine::RoutineId> _bodyRoutine;
    // Kept so that a reset or the destruction of the component can stop them. Finished ones stay
    // in the list until then.
    std::vector<Engine::Tween> _tweens;

    // The touch service this component subscribed to; compared with the live one, never called once gone.
    AppCore::IInputController* _input = nullptr;
};

}  // namespace Vantora
