#include "game/structures/FlamethrowerParticleSystem.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerCollider.h"

namespace Vantora {

void FlamethrowerParticleSystem::Awake() {
    _playerCollider.Reset(Engine::FindObjectOfType<PlayerCollider>());
}

void FlamethrowerParticleSystem::OnParticleCollision(Engine::GameObject* other) {
    if (!other || GameManager::Instance->CurrentGameState() != GameState::Gameplay) return;
    if (other->tag() != "Player") return;
    // Pooled jets may wake before the player is built.
    if (!_playerCollider) _playerCollider.Reset(Engine::FindObjectOfType<PlayerCollider>());
    PlayerCollider* collider = _playerCollider.get();
    if (!collider) return;
    // Die shows the ragdoll first, so the push reaches its bodies.
    collider->Die();
    collider->AddForceToRagdoll(_ragdollForce);
    if (collider->FirePS) collider->FirePS->Play();
}

}  // namespace Vantora
