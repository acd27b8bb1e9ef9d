#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/course/SplineSettings.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/flow/IUIButtonListener.h"

namespace AppCore {
class Pool;
}
namespace Engine {
class Scene;
class Transform;
enum class LoadSceneMode;
}  // namespace Engine

namespace Vantora {

class Branch;
class CavesGenerator;
class PlayerMovement;
class StructuresGenerator;
class TriggerDetect;

// The bonus world's one controller. When its scene has loaded it carries the player in behind the
// swirl, lays a short path of its own with wireframe walls and the ring grid, and sends the player
// back to where it entered once the finish is reached. It unloads its scene when the level is left.
class PortalSceneController final : public Engine::Behaviour,
                                    public IGameStateTrackable,
                                    public IUIButtonListener {
public:
    // Scene data
    Engine::Ref<AppCore::Pool> _splinePool;
    SplineSettings _splineSettings;
    Engine::Ref<CavesGenerator> _cavesGenerator;
    float _minPathLength = 0;
    float _maxPathLength = 0;
    Engine::Ref<Engine::Transform> _finishPSTransform;
    Engine::Ref<TriggerDetect> _finishTrigger;
    int32_t _playerLayer = 0;
    // How big the swirl grows to cover the jump in, and how long it takes.
    float _effectSize = 0;
    float _effectDuration = 0;

    template <typename V>
    void Fields(V& v) {
        v("_splinePool", _splinePool);
        v("_splineSettings", _splineSettings);
        v("_cavesGenerator", _cavesGenerator);
        v("_minPathLength", _minPathLength, 50, 20000);
        v("_maxPathLength", _maxPathLength, 50, 20000);
        v.Check(_minPathLength <= _maxPathLength, "_minPathLength", "must not exceed _maxPathLength");
        v("_finishPSTransform", _finishPSTransform);
        v("_finishTrigger", _finishTrigger);
        v("_playerLayer", _playerLayer, 0, 31);
        v("_effectSize", _effectSize, 0.01, 1000);
        v("_effectDuration", _effectDuration, 0, 10);
    }

    // Beyond the finish the path and its walls run on this far.
    static constexpr float kRunOut = 600.0f;

    // Before the first state receiver.
    int32_t Order() const override { return -1; }
    // The bonus path once the player has arrived; nullptr before.
    const Branch* GeneratedBranch() const { return _generatedBranch.get(); }
    float PathLength() const { return _pathLength; }

    PortalSceneController();
    ~PortalSceneController() override;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void MovePlayerToPortal(Engine::Scene& scene, Engine::LoadSceneMode loadSceneMode);
    void GeneratePath();
    void ReturnPlayerToMainScene(Engine::GameObject* enteringObject);
    void SetGameState(GameState gameState) override;
    void TrackUIButtonAction(UIButtonType uiButtonType) override;

private:
    void Arrive();
    void UnloadScene();

    std::unique_ptr<Branch> _generatedBranch;
    float _pathLength = 0;
    Engine::Ref<PlayerMovement> _playerMovement;
    std::string _scene;
    Engine::Ref<StructuresGenerator> _structuresGenerator;
    Engine::Tween _arrivalTween;
    bool _unloading = false;
    // Set once the finish is reached: the player's other collider touching it too changes nothing.
    bool _leaving = false;
};

}  // namespace Vantora
