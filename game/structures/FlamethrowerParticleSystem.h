#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Vantora {

class PlayerCollider;

// On a flame jet: a flame that reaches the player in play kills, sets them on fire and throws the
// ragdoll.
class FlamethrowerParticleSystem final : public Engine::Behaviour {
public:
    // Scene data
    Engine::Vector3 _ragdollForce;

    template <typename V>
    void Fields(V& v) {
        v("_ragdollForce", _ragdollForce, -1e4, 1e4);
    }

    void Awake() override;
    void OnParticleCollision(Engine::GameObject* other) override;

private:
    Engine::Ref<PlayerCollider> _playerCollider;
};

}  // namespace Vantora
