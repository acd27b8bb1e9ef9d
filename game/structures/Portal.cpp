/*
 * Opens the bonus world when the player touches the portal, loading its scene on top of the
 * running one. Activate arms it, the first touch by the player uses that up, and CreatePortal then
 * decides whether the scene may really load. Hiding the portal does not arm it again.
 */
#include "game/structures/Portal.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/StructureSounds.h"

namespace Vantora {

void Portal::Awake() {
    _playerLayer = Engine::LayerMask::NameToLayer("Player");
    _wallsLayer = Engine::LayerMask::NameToLayer("Walls");
    _obstaclesLayer = Engine::LayerMask::NameToLayer("Obstacle");
}

void Portal::OnEnable() {
    _playerMovement.Reset(ScenePlayer(*this));
}

void Portal::Update() {
    // The speed is per second: 90 over a frame of 0.02 s turns it by 1.8.
    if (_swirl) _swirl->Rotate(Engine::Vector3(0.0f, 0.0f, _swirlSpeed * Engine::Time::deltaTime()));
}

// A container put away takes the portal with it.
void Portal::OnDisable() {
    // When a parent is switched off, the portal's own flag is still on and would bring it back
    // with the parent. Clearing it means that Activate has to show it again.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void Portal::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != _playerLayer) return;
    if (_generated) return;
    // Set before the attempt, so a refused opening also uses up this activation.
    _generated = true;
    CreatePortal();
}

void Portal::CreatePortal() {
    std::string scene = Engine::NameOf(_portalSceneName);
    // One bonus world at a time: a second copy would move the player twice.
    if (Engine::SceneManager::GetSceneByName(scene) || (_playerMovement && _playerMovement->InPortal())) {
        Engine::Debug::LogWarning("Vantora: the bonus world is already open; this portal stays shut");
        return;
    }
    Engine::SceneManager::LoadSceneAsync(scene, Engine::LoadSceneMode::Additive);
    // Switches at once, without waiting for the scene to finish loading.
    GameManager::Instance->setCurrentPlayerSpace(PlayerSpace::Portal);
    PlayStructureSound(SoundType::ItemPickup);
}

void Portal::Activate() {
    _generated = false;
    gameObject()->SetActive(true);
}

// Unlike Deactivate, this also restores the scale. Neither clears _generated.
void Portal::ResetData() {
    transform()->setLocalScale(Engine::Vector3::one());
    gameObject()->SetActive(false);
}

void Portal::Deactivate() {
    gameObject()->SetActive(false);
}

bool Portal::CheckOverlapping() const {
    return CheckOverlapping::NothingBlocks(transform()->position(), _overlapSphereRadius, _ignoredObjects,
                                           _wallsLayer, _obstaclesLayer);
}

}  // namespace Vantora
