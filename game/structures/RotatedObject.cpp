#include "game/structures/RotatedObject.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/structures/RotationUtility.h"

namespace Vantora {

void RotatedObject::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
    _rotationAxis = RotationUtility::GetRotationAxis(_rotationType);
    _rotSpeed = Engine::Random::Range(_rotationSpeedRange.x, _rotationSpeedRange.y);
}

void RotatedObject::Start() {
    if (_rigidbody) _startEulerAngles = _rigidbody->transform()->eulerAngles();
}

void RotatedObject::OnEnable() {
    // The first enabling comes before Start has recorded anything, so a spinner always starts from
    // world rotation zero.
    if (_rigidbody) _rigidbody->transform()->setEulerAngles(_startEulerAngles);
    _currentRotationSpeed = _rotSpeed;
}

void RotatedObject::OnDisable() {
    _currentRotationSpeed = 0;
}

void RotatedObject::FixedUpdate() {
    Rotate(Engine::Time::fixedDeltaTime());
}

void RotatedObject::setPause(bool pause) {
    _currentRotationSpeed = pause ? 0 : _rotSpeed;
}

void RotatedObject::Rotate(float deltaTime) {
    if (!_rigidbody) return;
    // On the right: about the body's own axes.
    _rigidbody->MoveRotation(_rigidbody->rotation() *
                             Engine::Quaternion::Euler(_rotationAxis * (_currentRotationSpeed * deltaTime)));
}

}  // namespace Vantora
