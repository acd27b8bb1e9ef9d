#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Rigidbody;
}

namespace Vantora {

// Keeps a body's speed inside [_minSpeed, _maxSpeed] (units per second) by pushing against or along
// its motion every physics step.
class VelocityLimiter final : public Engine::Behaviour {
public:
    // Scene data
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    float _minSpeed = 0;
    float _maxSpeed = 0;

    void FixedUpdate() override;
};

}  // namespace Vantora
