#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/flow/IUIButtonListener.h"
#include "game/player/RagdollData.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace Engine
namespace AppCore {
class Pool;
}

namespace Vantora {

class PlayerMovement;

// Decides when the player dies: any solid hit during play, or a bullet in the trigger volume unless
// the shield is up. A death swaps the model for the ragdoll and loses the level; a new level or a
// revive puts the character back together.
class PlayerCollider final : public Engine::Behaviour, public IGameStateTrackable, public IUIButtonListener {
public:
    // Scene data
    int32_t _order = 0;
    Engine::Ref<PlayerMovement> _playerMovement;
    Engine::Ref<Engine::GameObject> _ragdollObject;
    Engine::Ref<Engine::GameObject> _modelObject;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<AppCore::Pool> _effectsPool;
    float _shieldEffectLifetime = 0;  // seconds a shield-hit effect shows before it goes back
    Engine::Ref<Engine::ParticleSystem> _deathPS;
    Engine::Ref<Engine::ParticleSystem> FirePS;

    // The death burst and the fire come with the character's art, which wires them.
    template <typename V>
    void Fields(V& v) {
        v.Order("PlayerCollider", _order);
        v("_playerMovement", _playerMovement);
        v("_ragdollObject", _ragdollObject);
        v("_modelObject", _modelObject);
        v("_rigidbody", _rigidbody);
        v("_effectsPool", _effectsPool);
        v("_shieldEffectLifetime", _shieldEffectLifetime, 0, 60);
    }

    int32_t Order() const override { return _order; }

    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider* other) override;

    void SetGameState(GameState gameState) override;
    void TrackUIButtonAction(UIButtonType uiButtonType) override;
    // Kills the player if the game is in Gameplay; otherwise does nothing.
    void Die();
    // Sets (not adds) this velocity on every ragdoll body that is active now.
    void AddForceToRagdoll(Engine::Vector3 force);
    void SaveRagdollData();
    void ResetToDefaults();

private:
    bool InGameplay() const;
    bool ShieldActive() const;
    void ShowShieldHit(Engine::GameObject* bullet);

    // One per shield hit: the timer that removes the effect, and the effect.
    std::vector<std::pair<Engine::Tween, Engine::Ref<Engine::GameObject>>> _tweens;
    RagdollData _ragdollData;
};

}  // namespace Vantora
