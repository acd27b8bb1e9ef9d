#include "game/player/PlayerCollider.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/pools/Pool.h"
#include "framework/utilities/TweenExtensions.h"
#include "game/audio/AudioController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"

namespace Vantora {

namespace {

constexpr const char* kBulletTag = "Bullet";

void PlaySound(SoundType sound) {
    AudioController::Instance->PlaySound(sound);
}

void StopAndClear(Engine::ParticleSystem* ps) {
    if (ps) ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

Engine::ParticleSystem* EffectParticles(Engine::GameObject* effect) {
    return effect ? effect->GetComponentInChildren<Engine::ParticleSystem>(true) : nullptr;
}

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

// The ragdoll is built active so its pose can be captured; after that the character is put together.
void PlayerCollider::Start() {
    SaveRagdollData();
    ResetToDefaults();
}

void PlayerCollider::OnDestroy() {
    for (auto& [timer, effect] : _tweens) timer.Kill();
    _tweens.clear();
}

// Disabling this component does not stop these callbacks, so each path tests the state itself.
void PlayerCollider::OnCollisionEnter(const Engine::Collision& collision) {
    if (!InGameplay()) return;
    if (ShieldActive() && collision.collider && collision.collider->CompareTag(kBulletTag)) {
        if (collision.gameObject) collision.gameObject->SetActive(false);
        return;
    }
    if (_deathPS) {
        _deathPS->transform()->setPosition(transform()->position());
        _deathPS->Play();
    }
    PlaySound(SoundType::Crash);
    Die();
}

void PlayerCollider::OnTriggerEnter(Engine::Collider* other) {
    if (!other) return;
    if (!other->CompareTag(kBulletTag)) return;
    if (!ShieldActive()) {
        if (!InGameplay()) return;
        SetActive(_ragdollObject, true);
        SetActive(_modelObject, false);
        PlaySound(SoundType::Crash);
        GameManager::Instance->SetGameState(GameState::Lose);
        return;
    }
    ShowShieldHit(other->gameObject());
}

void PlayerCollider::SetGameState(GameState gameState) {
    switch (gameState) {
        case GameState::Win:
        case GameState::Lose:
            setEnabled(false);
            if (_rigidbody) {
                _rigidbody->setVelocity(Engine::Vector3::zero());
                _rigidbody->setConstraints(Engine::RigidbodyConstraints::FreezeAll);
            }
            break;
        case GameState::Gameplay:
            if (_rigidbody) _rigidbody->setConstraints(Engine::RigidbodyConstraints::None);
            setEnabled(true);
            break;
        case GameState::WaitingInput:
            ResetToDefaults();
            if (_rigidbody) _rigidbody->setVelocity(Engine::Vector3::zero());
            break;
        case GameState::Pause:
        case GameState::Tutorial:
            break;
    }
}

// The state machine is already back in Gameplay when the action arrives.
void PlayerCollider::TrackUIButtonAction(UIButtonType uiButtonType) {
    if (uiButtonType != UIButtonType::Revive) return;
    if (_rigidbody) _rigidbody->setVelocity(Engine::Vector3::zero());
    ResetToDefaults();
    if (_rigidbody) _rigidbody->setConstraints(Engine::RigidbodyConstraints::None);
    setEnabled(true);
    StopAndClear(_deathPS.get());
    StopAndClear(FirePS.get());
}

// The ragdoll starts from its saved pose; the model's pose is not copied onto it.
void PlayerCollider::Die() {
    if (!InGameplay()) return;
    SetActive(_ragdollObject, true);
    SetActive(_modelObject, false);
    GameManager::Instance->SetGameState(GameState::Lose);
}

// Bodies on inactive objects are left alone, so callers show the ragdoll (Die) before pushing it.
void PlayerCollider::AddForceToRagdoll(Engine::Vector3 force) {
    for (const auto& body : _ragdollData.Rigidbodies())
        if (body && body->gameObject()->activeInHierarchy()) body->setVelocity(force);
}

void PlayerCollider::SaveRagdollData() {
    _ragdollData = RagdollData(_ragdollObject.get());
}

void PlayerCollider::ResetToDefaults() {
    StopAndClear(FirePS.get());
    StopAndClear(_deathPS.get());

    // The player's own object; its pickup trigger sits on the layer named "Player".
    gameObject()->setLayer(Engine::LayerMask::NameToLayer("PlayerBody"));

    for (auto& [timer, effect] : _tweens) {
        AppCore::TweenExtensions::KillIfPlaying(timer);
        StopAndClear(EffectParticles(effect.get()));
    }
    _tweens.clear();
    if (_effectsPool) _effectsPool->ReturnAll();

    // Restored while shown, so every captured part is live when its pose is written back.
    SetActive(_ragdollObject, true);
    _ragdollData.ResetToDefaults();
    if (_rigidbody) _rigidbody->setConstraints(Engine::RigidbodyConstraints::FreezeAll);
    SetActive(_ragdollObject, false);
    SetActive(_modelObject, true);
}

// Carried back to its revive position, the character passes through whatever lies on the way.
bool PlayerCollider::InGameplay() const {
    if (_playerMovement && _playerMovement->RevivingGlide()) return false;
    return GameManager::Instance->CurrentGameState() == GameState::Gameplay;
}

bool PlayerCollider::ShieldActive() const {
    return _playerMovement && _playerMovement->ShieldActive();
}

// The bullet is spent on the shield with a small effect that goes away after two seconds of real time.
void PlayerCollider::ShowShieldHit(Engine::GameObject* bullet) {
    // The body and the pickup trigger may both meet the same bullet; it is spent once.
    if (!bullet->activeInHierarchy()) return;
    if (AppCore::Pool* pool = _effectsPool.get()) {
        if (Engine::GameObject* effect = pool->Get()) {
            effect->transform()->setPosition(bullet->transform()->position());
            if (Engine::ParticleSystem* ps = EffectParticles(effect)) ps->Play();
            Engine::Ref<Engine::GameObject> effectRef(effect);
            Engine::Ref<AppCore::Pool> poolRef(pool);
            Engine::Tween timer = Engine::Tweens::DelayedCall(_shieldEffectLifetime, [effectRef, poolRef] {
                if (!effectRef) return;
                StopAndClear(EffectParticles(effectRef.get()));
                if (poolRef) poolRef->Remove(effectRef.get());
            });
            _tweens.push_back({timer, effectRef});
        }
    }
    bullet->SetActive(false);
}

}  // namespace Vantora
