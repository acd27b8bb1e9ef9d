/*
 * Runs one visit to the bonus world, from the loading of its scene to the unloading. The load
 * event finds the player and starts the swirl; when that tween completes, Arrive moves the player
 * here, lays the path, walls, finish and ring grid, and shrinks the swirl again. Touching the
 * finish trigger hands the way back to PlayerMovement. A return to WaitingInput, a revive or a
 * missing player unloads the scene, and _unloading lets that happen once and holds off a late
 * Arrive.
 */
#include "game/course/PortalSceneController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"
#include "game/course/Branch.h"
#include "game/course/CavesGenerator.h"
#include "game/course/PortalEffectParticle.h"
#include "game/course/StructuresGenerator.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/TriggerDetect.h"

namespace Vantora {

using Engine::Vector3;

namespace {

// Null both when no object has the name and when it lacks the component, so callers need one check
// for the two cases.
template <typename T>
T* FoundOn(const char* objectName) {
    Engine::GameObject* go = Engine::GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// Defined here, where Branch is a complete type: the header only declares it, and the unique_ptr
// to it needs the full type to delete it.
PortalSceneController::PortalSceneController() = default;
PortalSceneController::~PortalSceneController() = default;

// ------------------------------------------------------------------------------------ lifecycle

void PortalSceneController::OnEnable() {
    Engine::SceneManager::sceneLoaded().Subscribe(
        [this](Engine::Scene& scene, Engine::LoadSceneMode mode) { MovePlayerToPortal(scene, mode); }, this);
    if (_finishTrigger)
        _finishTrigger->OnTriggerIsActivated.Subscribe(
            [this](Engine::GameObject* entering) { ReturnPlayerToMainScene(entering); }, this);
}

void PortalSceneController::OnDisable() {
    Engine::SceneManager::sceneLoaded().UnsubscribeOwner(this);
    if (_finishTrigger) _finishTrigger->OnTriggerIsActivated.UnsubscribeOwner(this);
}

void PortalSceneController::Update() {
    // GeneratePath sets _structuresGenerator, so no rings are put out before the player has
    // arrived.
    if (_playerMovement && _structuresGenerator && _playerMovement->InPortal())
        _structuresGenerator->UpdatePortalBonuses(_playerMovement->transform()->position());
}

// ---------------------------------------------------------------------------------- the visit

void PortalSceneController::MovePlayerToPortal(Engine::Scene& scene, Engine::LoadSceneMode) {
    // Every scene's load is heard; only this one's matters.
    if (&scene != gameObject()->scene()) return;
    _scene = scene.name();
    _playerMovement.Reset(FoundOn<PlayerMovement>("Player"));
    if (!_playerMovement) {
        Engine::Debug::LogError("Vantora: the bonus world found no player; it closes again");
        UnloadScene();
        return;
    }
    // The tween's callback holds a reference it can test, so completing after this controller is
    // gone does nothing.
    Engine::Ref<PortalSceneController> self(this);
    _arrivalTween = PortalEffectParticle::Instance->Scale(_effectSize, _effectDuration).OnComplete([self] {
        if (self) self->Arrive();
    });
}

void PortalSceneController::Arrive() {
    PlayerMovement* player = _playerMovement.get();
    if (!player || _unloading) return;
    player->MovePlayerToPortal();
    player->setEnabled(false);
    Vector3 here = transform()->position();
    player->transform()->setPosition(here);
    // The physics body is moved along with the transform, so that neither is left at the old
    // place.
    if (auto* body = player->GetComponent<Engine::Rigidbody>()) body->setPosition(here);
    GeneratePath();
    player->setEnabled(true);
    PortalEffectParticle::Instance->Scale(0.0f, _effectDuration);
}

void PortalSceneController::GeneratePath() {
    // The finish lies at the drawn length and the branch runs on past it: a draw of 1000 gives a
    // branch of 1600 with its finish at 1000.
    _pathLength = Engine::Random::Range(_minPathLength, _maxPathLength);
    Vector3 start = transform()->position();
    _generatedBranch = std::make_unique<Branch>(_splinePool.get(), _splineSettings, _pathLength + kRunOut,
                                                start, Vector3::forward(), 1.0f);
    if (_cavesGenerator) {
        _cavesGenerator->setStartPoint(start);
        _cavesGenerator->GenerateCaves(*_generatedBranch, _pathLength + kRunOut,
                                       FoundOn<AppCore::Pool>("CavePartsPool"), _playerMovement.get());
    }
    // If the branch yields no point at that length, the finish goes straight ahead of the start
    // instead.
    Vector3 end =
        _generatedBranch->EvaluatePosition(_pathLength).value_or(start + Vector3::forward() * _pathLength);
    if (_finishPSTransform) {
        _finishPSTransform->setPosition(end + Vector3(0.0f, 0.0f, 100.0f));
        if (auto* ps = _finishPSTransform->gameObject()->GetComponent<Engine::ParticleSystem>()) ps->Play();
    }
    if (_finishTrigger) _finishTrigger->transform()->setPosition(end);
    _structuresGenerator.Reset(FoundOn<StructuresGenerator>("StructuresGenerator"));
    // This only lays out the grid; Update then puts the rings out as the player nears them.
    if (_structuresGenerator) _structuresGenerator->GeneratePortalBonuses(start, end);
}

void PortalSceneController::ReturnPlayerToMainScene(Engine::GameObject* enteringObject) {
    if (!enteringObject || enteringObject->layer() != _playerLayer) return;
    PlayerMovement* player = _playerMovement.get();
    // During the jump in the flight is switched off; a touch then is not an arrival at the finish.
    if (!player || !player->enabled() || !player->InPortal() || _leaving) return;
    _leaving = true;
    player->MovePlayerToMainScene(_scene);
}

// ------------------------------------------------------------------------------------ clean-up

void PortalSceneController::SetGameState(GameState gameState) {
    if (gameState == GameState::WaitingInput) UnloadScene();
}

void PortalSceneController::TrackUIButtonAction(UIButtonType uiButtonType) {
    if (uiButtonType == UIButtonType::Revive) UnloadScene();
}

void PortalSceneController::UnloadScene() {
    if (_unloading) return;
    _unloading = true;
    // _unloading is already set, so Arrive would return even if the tween's completion still came
    // through.
    _arrivalTween.Kill();
    Engine::Scene* own = gameObject()->scene();
    if (own && own->isLoaded()) Engine::SceneManager::UnloadSceneAsync(own->name());
}

}  // namespace Vantora
