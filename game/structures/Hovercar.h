#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/structures/IStructure.h"

namespace Engine {
class ParticleSystem;
class Rigidbody;
}  // namespace Engine

namespace Vantora {

// A flying car that comes out of a portal and drives along the course. It clears the wall pieces
// between itself and the oncoming player, will not show itself with an obstacle in that way, and
// vanishes when it runs into a wall or an obstacle.
class Hovercar final : public Engine::Behaviour, public IStructure {
public:
    // Scene data
    float _radius = 0;
    Engine::Ref<Engine::ParticleSystem> _portalPS;
    Engine::Ref<Engine::ParticleSystem> _trailPS;
    float _speed = 0;

    template <typename V>
    void Fields(V& v) {
        v("_radius", _radius, 0.01, 200);
        v("_portalPS", _portalPS);
        v("_trailPS", _trailPS);
        v("_speed", _speed, 0, 1000);
    }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    void Activate() override;
    void ResetData() override;
    void Deactivate() override { ResetData(); }
    bool MoveToPlayer();

    Engine::Rigidbody* Body() const { return _rb.get(); }

private:
    int _wallsLayer = 10;
    int _obstaclesLayer = 15;
    Engine::Ref<Engine::Rigidbody> _rb;
};

}  // namespace Vantora
