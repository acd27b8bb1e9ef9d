#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/scenes/SceneName.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/presentation/ILevelThemeComponent.h"

namespace Engine {
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine
namespace AppCore {
class Pool;
}

namespace Vantora {

class PlayerMovement;

// Follows the player during flight: trails it at a fixed offset with separate horizontal and
// vertical smoothing, widens the view and shows speed lines in a dive, and colours the sky and fog
// from the level theme along the level. In the bonus world the fog is fixed and a wireframe
// projector shows.
class CameraMovement final : public Engine::Behaviour,
                             public IGameStateTrackable,
                             public ColorScheme::ILevelThemeComponent {
public:
    // Scene data
    int32_t _order = 0;
    // From the tracked object to the camera.
    Engine::Vector3 _startOffset;
    Engine::Ref<Engine::Transform> _trackedTransform;
    // Smoothing rates of the follow, per second.
    float _movementSpeedX = 0;
    float _movementSpeedY = 0;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<PlayerMovement> _playerMovement;
    // Vertical field of view in level flight and at the deepest dive, in degrees.
    float _minFOV = 0;
    float _maxFOV = 0;
    // Smoothing rate of the field of view, per second.
    float _fovStep = 0;
    Engine::Ref<AppCore::Pool> _speedlinesPool;
    // Seconds between stopping a speed-lines effect and returning it, so its particles die out.
    float _deactivationParticleDelay = 0;
    Engine::Color _fogColorInPortal;
    Engine::Ref<Engine::GameObject> _wireframeProjector;
    // A tracked object this far from where the camera trails it has jumped (into or out of the
    // bonus world): the camera jumps with it instead of sweeping across.
    float _snapDistance = 0;
    // The sky's own things (the clouds), which have no place in the bonus world's fog.
    std::vector<Engine::Ref<Engine::GameObject>> _hiddenInPortal;
    // The view is never narrower than this across, in degrees: a portrait window widens its
    // vertical field of view instead of losing the cave's sides.
    float _minHorizontalFOV = 0;
    // How far from the view's centre the flyer may lag, as a share of the half view on each axis
    // (1 is the view's edge): the smoothing never lets it drift farther.
    float _maxScreenOffset = 0;
    // The share of the flyer's heading the camera turns with, so it looks down a bending cave
    // rather than at its wall, and how fast it turns (per second).
    float _headingFollow = 0;
    float _turnSpeed = 0;

    template <typename V>
    void Fields(V& v) {
        v.Order("CameraMovement", _order);
        v("_startOffset", _startOffset, -1e4, 1e4);
        v("_trackedTransform", _trackedTransform);
        v("_movementSpeedX", _movementSpeedX, 0, 1000);
        v("_movementSpeedY", _movementSpeedY, 0, 1000);
        v("_camera", _camera);
        v("_playerMovement", _playerMovement);
        v("_minFOV", _minFOV, 1, 179);
        v("_maxFOV", _maxFOV, 1, 179);
        v("_fovStep", _fovStep, 0, 1000);
        v("_speedlinesPool", _speedlinesPool);
        v("_deactivationParticleDelay", _deactivationParticleDelay, 0, 60);
        v("_fogColorInPortal", _fogColorInPortal);
        v("_wireframeProjector", _wireframeProjector);
        v("_snapDistance", _snapDistance, 1, 1e6);
        v.Optional("_hiddenInPortal", _hiddenInPortal);
        v("_minHorizontalFOV", _minHorizontalFOV, 1, 170);
        v("_maxScreenOffset", _maxScreenOffset, 0, 1);
        v("_headingFollow", _headingFollow, 0, 1);
        v("_turnSpeed", _turnSpeed, 0, 1000);
    }

    int32_t Order() const override { return _order; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetGameState(GameState gameState) override;
    void SetTheme(const ColorScheme::LevelThemeData& themeData) override;
    void UpdateBackgroundColor(float progress);
    // The vertical field of view the flight needs at the view's current shape: at least the level
    // one, and wide enough to hold the smallest horizontal field of view.
    float FlightFieldOfView() const;
    void ChangeCameraSettings(AppCore::SceneName sceneName);

private:
    void ShowSky(bool show);
    void Move();
    void Turn();
    float HeadingYaw() const;
    void KeepTrackedInView();
    void UpdateFieldOfView();
    void DeactivateSpeedlines(Engine::ParticleSystem* ps);
    void ForgetActiveSpeedlines();

    std::vector<Engine::Tween> _poolTweens;
    Engine::Ref<Engine::ParticleSystem> _activeSpeedlinesPS;
    float _playerProgress = 0;
    bool _changeBGColor = true;
    // The camera's turn about the vertical, in degrees, while it follows.
    float _yaw = 0;
    // The flight to the gameplay shot is under way: the view widens to the flight's on the way.
    bool _flyingToGameplay = false;
};

}  // namespace Vantora
