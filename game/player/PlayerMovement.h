#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "framework/scenes/SceneName.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/flow/IUIButtonListener.h"
#include "game/player/PlayerSettings.h"
#include "game/structures/GeneratedStructureType.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace Engine
namespace AppCore {
class IInputController;
class MouseData;
}  // namespace AppCore

namespace Vantora {

class CurvedPath;
class VisibilityWatch;

// Flies the character: every physics step it pushes the body along the container's forward at a
// speed that grows with the dive; every frame it steers the container from the drag, banks the
// model and measures the distance flown. Owns the shield and speed-up bonuses, the revive
// placement and the trips into and out of the bonus world.
class PlayerMovement final : public Engine::Behaviour, public IGameStateTrackable, public IUIButtonListener {
public:
    // Scene data
    int32_t _order = 0;
    Vantora::PlayerSettings _playerSettings;
    Engine::Ref<Engine::Transform> _model;
    Engine::Ref<Engine::Transform> _playerContainer;
    Engine::Ref<CurvedPath> _curvedPath;
    float _coinsDistance = 0;
    float _coinsPerDistance = 0;
    float _speedUpDuration = 0;
    float _speedMultiplier = 0;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _speedupParticles;
    Engine::Color _startSpeedUpParticlesColor;
    Engine::Color _endSpeedUpParticlesColor;
    float _speedUpParticleDeactivationDuration = 0;
    Engine::Ref<Engine::ParticleSystem> _magnetParticle;
    float _shieldBonusDuration = 0;
    Engine::Ref<Engine::GameObject> _shieldComponentsGO;
    // With the self-levelling steering, the longest a released heading takes to come back level.
    float _selfLevellingDuration = 0;
    // A revive carries the character back to its revive position at this distance per physics step
    // (the camera follows it there without a jump); it flies on when it arrives.
    float _reviveGlideSpeed = 0;
    // How the character is put back on a revive and on the way out of the bonus world.
    float _minSteeringDrag = 0;         // pixels; a smaller drag steers nothing
    float _reviveDistanceBehind = 0;    // along the path, behind the place of death
    float _sweepRadius = 0;             // of the sweeps that clear the way ahead
    float _reviveGlideSweepBehind = 0;  // the glide back's sweep ends this far behind the revive place
    float _reviveSweepLength = 0;
    // Live hazards are cleared this much farther on than the walls: turrets fire from well beyond
    // the swept stretch and their missiles reach the revived flyer within its first moments.
    float _reviveHazardReach = 0;
    float _returnSweepBehind = 0;  // the return's sweep starts this far behind the old place
    float _returnSweepLength = 0;
    // Back from the bonus world the flyer faces the course over this stretch ahead, which may bend.
    float _returnHeadingAhead = 0;
    float _reviveTrackingDelay = 0;  // seconds before the cave follows the player again
    float _returnTrackingDelay = 0;
    float _portalEffectDuration = 0;  // the portal effect's growing and shrinking
    float _portalEffectSize = 0;

    // The effects (_speedupParticles, _magnetParticle, _shieldComponentsGO) come with the
    // character's art, which wires them.
    template <typename V>
    void Fields(V& v) {
        v.Order("PlayerMovement", _order);
        v("_playerSettings", _playerSettings);
        v("_model", _model);
        v("_playerContainer", _playerContainer);
        v.Optional("_curvedPath", _curvedPath);
        v("_coinsDistance", _coinsDistance, 0.01, 1e6);
        v("_coinsPerDistance", _coinsPerDistance, 0, 1e6);
        v("_speedUpDuration", _speedUpDuration, 0, 600);
        v("_speedMultiplier", _speedMultiplier, 0.01, 100);
        v("_startSpeedUpParticlesColor", _startSpeedUpParticlesColor);
        v("_endSpeedUpParticlesColor", _endSpeedUpParticlesColor);
        v("_speedUpParticleDeactivationDuration", _speedUpParticleDeactivationDuration, 0, 600);
        v("_shieldBonusDuration", _shieldBonusDuration, 0, 600);
        v("_selfLevellingDuration", _selfLevellingDuration, 0.05, 60);
        v("_reviveGlideSpeed", _reviveGlideSpeed, 0.01, 1000);
        v("_minSteeringDrag", _minSteeringDrag, 0, 1e3);
        v("_reviveDistanceBehind", _reviveDistanceBehind, 0, 1e4);
        v("_sweepRadius", _sweepRadius, 0.01, 1e3);
        v("_reviveGlideSweepBehind", _reviveGlideSweepBehind, 0, 1e4);
        v("_reviveSweepLength", _reviveSweepLength, 0, 1e4);
        v("_reviveHazardReach", _reviveHazardReach, 0, 1e4);
        v("_returnSweepBehind", _returnSweepBehind, 0, 1e4);
        v("_returnSweepLength", _returnSweepLength, 0, 1e4);
        v("_returnHeadingAhead", _returnHeadingAhead, 0, 1e4);
        v("_reviveTrackingDelay", _reviveTrackingDelay, 0, 600);
        v("_returnTrackingDelay", _returnTrackingDelay, 0, 600);
        v("_portalEffectDuration", _portalEffectDuration, 0, 60);
        v("_portalEffectSize", _portalEffectSize, 0, 1e3);
    }

    // Raised every physics step of flight with the level progress.
    Engine::Event<float> OnPlayerProgressChanged;
    // Portal on entering the bonus world, Main on leaving it.
    Engine::Event<AppCore::SceneName> OnPlayerChangesScene;
    // A bonus flown through, by its kind (Magnet, Arrow, Shield), after its effect was granted.
    Engine::Event<GeneratedStructureType> OnBonusPickedUp;

    int32_t Order() const override { return _order; }
    const Vantora::PlayerSettings& PlayerSettings() const { return _playerSettings; }
    Engine::Transform* PlayerContainer() const { return _playerContainer.get(); }
    bool InPortal() const { return _inPortal; }
    // False while the character is being moved (revive, bonus world).
    bool TrackPlayerPos() const { return _trackPlayerPos; }
    // Flies even outside Gameplay while set.
    bool Active() const { return _active; }
    void setActive(bool active) { _active = active; }
    bool ShieldActive() const { return _shieldActive; }
    float CurrentSpeed() const { return _currentSpeed; }
    float PassedLength() const { return _passedLength; }
    // Being carried back to the revive position: it neither flies nor can be hurt meanwhile.
    bool RevivingGlide() const { return _reviveGlideTo.has_value(); }

    PlayerMovement();
    ~PlayerMovement() override;
    // Where the cave parts' visibility checks sleep while this player is well inside their windows.
    VisibilityWatch& PartsWatch();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Reads the local Euler angles as signed degrees, limits the flagged axes to the rotation
    // constraints and zeroes the others.
    void ClampRotation(Engine::Transform* target, bool clampX, bool clampY, bool clampZ) const;
    void ActivateShield();
    void RemoveShieldBonus();
    void IncreaseSpeed();
    void PlayMagnetEffects(bool active);
    void SetGameState(GameState gameState) override;
    void ResetToDefaults();
    void TrackUIButtonAction(UIButtonType uiButtonType) override;
    void MovePlayerToPortal();
    void MovePlayerToMainScene(const std::string& portalScene);

private:
    void SubscribeToInput();
    void OnMouseTouched(const AppCore::MouseData& mouseData);
    void OnMouseHold(const AppCore::MouseData& mouseData);
    void OnMouseReleased(const AppCore::MouseData& mouseData);

    bool CanFly() const;
    bool HasSteeringDrag() const;
    void RotateContainer();
    void LevelContainer(Engine::Transform* container);
    void RotateModel();
    void UpdateSpeed();
    void Move();
    void FinishSpeedUp();
    void StopSpeedUpFades();
    void StopParticles(bool clear);
    void FaceCourseAhead();
    void HidePortalEffect();
    void ClearCaveParts(Engine::Vector3 start, Engine::Vector3 direction, float distance, bool revive);
    void ReturnToMainScene(const std::string& portalScene);
    void GlideToRevivePosition();

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    std::optional<Engine::Vector3> _prevFrameDelta;
    float _currentSpeed = 0;
    float _currentStandardSpeed = 0;
    float _currentMaxSpeed = 0;
    Engine::Vector3 _startLocalPosition;
    Engine::Vector3 _startLocalEulerAngles;
    Engine::Vector3 _startContainerEulerAngles;
    Engine::Vector3 _startModelEulerAngles;
    float _passedLength = 0;
    float _coinsDistanceChecker = 0;
    Engine::Tween _speedupTween;
    Engine::Tween _shieldTween;
    Engine::Tween _delayReturnFromPortalTween;
    std::vector<Engine::Tween> _fadingTweens;
    Engine::Vector3 _lastPlayerPosInMainScene;
    bool _inPortal = false;
    bool _trackPlayerPos = true;
    bool _active = false;
    bool _shieldActive = false;
    std::optional<Engine::Vector3> _reviveGlideTo;

    // The touch service this component subscribed to; compared with the live one, never called once gone.
    AppCore::IInputController* _input = nullptr;
    // The wait for the portal effect's duration before the jump back.
    Engine::Tween _portalEffectTween;
    std::unique_ptr<VisibilityWatch> _partsWatch;
};

}  // namespace Vantora
