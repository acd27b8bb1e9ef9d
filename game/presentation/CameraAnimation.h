#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/flow/IUIButtonListener.h"

namespace Vantora {

enum class CameraAnimationType : int32_t {
    Gameplay = 0,
    Shop = 1,
    MainMenu = 2,
};

// Flies the camera between the main-menu, shop and gameplay shots. The level starts when the
// gameplay flight arrives; going back to the menu snaps the camera to where the scene began.
class CameraAnimation final : public Engine::Behaviour, public IGameStateTrackable, public IUIButtonListener {
public:
    // Scene data
    int32_t _order = 0;
    // Each shot: where to fly (world pose of the reference), how long, and the eases of the x, y
    // and z movement over 0..1.
    Engine::Ref<Engine::Transform> _gameplayTransformReference;
    float _gameplayAnimationDuration = 1;
    Engine::AnimationCurve _gameplayAnimationCurve_X;
    Engine::AnimationCurve _gameplayAnimationCurve_Y;
    Engine::AnimationCurve _gameplayAnimationCurve_Z;
    Engine::Ref<Engine::Transform> _shopTransformReference;
    float _shopAnimationDuration = 1;
    Engine::AnimationCurve _shopAnimationCurve_X;
    Engine::AnimationCurve _shopAnimationCurve_Y;
    Engine::AnimationCurve _shopAnimationCurve_Z;
    Engine::Ref<Engine::Transform> _mainMenuTransformReference;
    float _mainMenuAnimationDuration = 1;
    Engine::AnimationCurve _mainMenuAnimationCurve_X;
    Engine::AnimationCurve _mainMenuAnimationCurve_Y;
    Engine::AnimationCurve _mainMenuAnimationCurve_Z;

    template <typename V>
    void Fields(V& v) {
        v.Order("CameraAnimation", _order);
        Shot(v, "gameplay", _gameplayTransformReference, _gameplayAnimationDuration,
             _gameplayAnimationCurve_X, _gameplayAnimationCurve_Y, _gameplayAnimationCurve_Z);
        Shot(v, "shop", _shopTransformReference, _shopAnimationDuration, _shopAnimationCurve_X,
             _shopAnimationCurve_Y, _shopAnimationCurve_Z);
        Shot(v, "mainMenu", _mainMenuTransformReference, _mainMenuAnimationDuration,
             _mainMenuAnimationCurve_X, _mainMenuAnimationCurve_Y, _mainMenuAnimationCurve_Z);
    }

    // Raised once a shot's tweens are running.
    Engine::Event<CameraAnimationType> OnCameraAnimationStarted;

    int32_t Order() const override { return _order; }

    void Start() override;
    void OnDestroy() override;

    void PlayAnimation(CameraAnimationType type);
    void ResetToDefaults();
    void SetGameState(GameState gameState) override;
    void TrackUIButtonAction(UIButtonType uiButtonType) override;

private:
    // The three shots share one shape: "_<shot>TransformReference", "_<shot>AnimationDuration" and
    // "_<shot>AnimationCurve_X/Y/Z". A curve must run from 0 at time 0 to 1 at time 1, or the camera
    // would jump at the start or stop short of its shot.
    template <typename V>
    static void Shot(V& v, const std::string& shot, Engine::Ref<Engine::Transform>& reference,
                     float& duration, Engine::AnimationCurve& x, Engine::AnimationCurve& y,
                     Engine::AnimationCurve& z) {
        const std::string field = "_" + shot;
        v((field + "TransformReference").c_str(), reference);
        v((field + "AnimationDuration").c_str(), duration, 0.01, 60);
        for (auto [axis, curve] : {std::pair{"X", &x}, std::pair{"Y", &y}, std::pair{"Z", &z}}) {
            const std::string name = field + "AnimationCurve_" + axis;
            v(name.c_str(), *curve);
            v.Check(IsUnitEase(*curve), name.c_str(), "must be 0 at time 0 and 1 at time 1");
        }
    }
    static bool IsUnitEase(const Engine::AnimationCurve& curve);

    Engine::Vector3 _startLocalPosition;
    Engine::Vector3 _startEulerAngles;
    std::vector<Engine::Tween> _tweens;
};

}  // namespace Vantora
