#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/structures/RotationType.h"

namespace Engine {
class Rigidbody;
}

namespace Vantora {

// A steady spin of a rigid body about its own axes, moved through the physics step. The speed and
// the axis are drawn once, when the component is created; every enabling starts again from the
// recorded orientation.
class RotatedObject final : public Engine::Behaviour {
public:
    // Scene data: the spin speed is drawn between x and y, in degrees per second.
    Engine::Vector2 _rotationSpeedRange;
    RotationType _rotationType{};

    template <typename V>
    void Fields(V& v) {
        v("_rotationSpeedRange", _rotationSpeedRange);
        v("_rotationType", _rotationType);
    }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // Paused exactly while the current speed is 0; resuming takes the drawn speed again.
    bool Pause() const { return _currentRotationSpeed == 0; }
    void setPause(bool pause);
    void Rotate(float deltaTime);

    float RotSpeed() const { return _rotSpeed; }
    Engine::Vector3 RotationAxis() const { return _rotationAxis; }

private:
    float _currentRotationSpeed = 0;
    float _rotSpeed = 0;
    Engine::Vector3 _rotationAxis;
    Engine::Vector3 _startEulerAngles;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
};

}  // namespace Vantora
