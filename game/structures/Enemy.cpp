#include "game/structures/Enemy.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"
#include "game/structures/Riffle.h"

namespace Vantora {

void Enemy::OnDestroy() {
    ResetEnemy();
}

void Enemy::Initialize(AppCore::Pool* parentPool, Engine::Transform* riffleTarget,
                       Engine::Vector3 startPosition) {
    ResetEnemy();
    _parentPool.Reset(parentPool);
    _riffleTarget.Reset(riffleTarget);
    transform()->setPosition(startPosition);
    // The routine may be over before StartRoutine returns: the flag says whether it runs.
    _shooting = true;
    _shootRoutine = StartRoutine(Shoot());
    if (_shootRoutine == 0) _shooting = false;
}

void Enemy::ResetEnemy() {
    if (_shooting) StopRoutine(_shootRoutine);
    _shooting = false;
    _shootRoutine = 0;
    if (_riffle) _riffle->ResetData();
}

void Enemy::setActive(bool active) {
    _active = active;
    if (_skinnedMeshRenderer) _skinnedMeshRenderer->setEnabled(active);
}

void Enemy::UpdateView(Engine::Color color) {
    if (_skinnedMeshRenderer) {
        Engine::MaterialPropertyBlock block;
        block.SetColor("_Color", color);
        _skinnedMeshRenderer->SetPropertyBlock(block);
    }
    _color = color;
    if (_riffle) _riffle->UpdateView(color);
}

// Faces the player while it comes, and lets the rifle go once the player is level with the figure or
// past it. The figure's own z, not the rifle's: the rifle swings round with the figure.
Engine::Routine Enemy::Shoot() {
    if (_animator) _animator->setLocalEulerAngles(Engine::Vector3::zero());
    if (_riffle) _riffle->StartShooting(_riffleTarget.get(), _color);
    while (_riffleTarget && _riffle && _riffleTarget->position().z < transform()->position().z) {
        if (_animator) {
            Engine::Vector3 to = _riffleTarget->position() - _animator->position();
            float yaw = std::atan2(to.x, to.z) * Engine::Mathf::Rad2Deg;
            _animator->setEulerAngles({0, yaw, 0});
        }
        co_await Engine::NextFrame();
    }
    if (_riffle) _riffle->StopShooting();
    _shooting = false;
}

}  // namespace Vantora
