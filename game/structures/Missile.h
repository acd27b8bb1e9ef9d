#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Vantora {

class CollisionDetect;

// A homing bullet: it turns towards its target and creeps at it, and once within reach along the
// flight (or when the chase is over) it goes straight on its heading, fast. Walls stop it.
class Missile final : public Engine::Behaviour {
public:
    // Scene data
    bool _trackPlayer = false;
    float _speed = 0;
    // Radians per second.
    float _rotationSpeed = 0;
    // Within _dashDistance of the target along z the missile stops turning and dashes at _dashSpeed.
    float _dashDistance = 0;
    float _dashSpeed = 0;
    // Wired by the builder: its relay and its smoke trail.
    Engine::Ref<CollisionDetect> _collisionDetect;
    Engine::Ref<Engine::ParticleSystem> _trail;

    template <typename V>
    void Fields(V& v) {
        v("_trackPlayer", _trackPlayer);
        v("_speed", _speed, 0, 1e4);
        v("_rotationSpeed", _rotationSpeed, 0, 1e5);
        v("_dashDistance", _dashDistance, 0, 1e4);
        v("_dashSpeed", _dashSpeed, 0, 1e5);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

    void SetTrackedTrandform(Engine::Transform* trackedTransform);
    void Die(Engine::GameObject* sceneObject);
    bool Homing() const { return _homing; }

private:
    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    int _wallsLayer = -1;
    bool _homing = false;
};

}  // namespace Vantora
