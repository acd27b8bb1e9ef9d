#include "game/player/VelocityLimiter.h"

#include "engine/physics/Rigidbody.h"

namespace Vantora {

// A body at rest has no direction and gets no force.
void VelocityLimiter::FixedUpdate() {
    if (!_rigidbody) return;
    Engine::Vector3 velocity = _rigidbody->velocity();
    float speed = velocity.magnitude();
    if (speed == 0.0f) return;
    Engine::Vector3 direction = velocity / speed;
    if (speed > _maxSpeed)
        _rigidbody->AddForce(-direction * (speed - _maxSpeed));
    else if (speed < _minSpeed)
        _rigidbody->AddForce(direction * (_minSpeed - speed));
}

}  // namespace Vantora
