/*
 * Steers a bullet at its target, then sends it into a straight dash. SetTrackedTrandform has to be
 * called for each flight, because OnDisable drops the target and Update does nothing without one.
 * Update chooses between homing and dash afresh each frame. Hits arrive through the relay and
 * walls through the trigger; either can deactivate the object, which leaves the cleanup to
 * OnDisable.
 */
#include "game/structures/Missile.h"

#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/flow/GameManager.h"
#include "game/structures/CollisionDetect.h"

namespace Vantora {

using Engine::Vector3;

void Missile::OnEnable() {
    _wallsLayer = Engine::LayerMask::NameToLayer("Walls");
    _rigidbody.Reset(GetComponent<Engine::Rigidbody>());
    if (_rigidbody) _rigidbody->setVelocity(Vector3::zero());
    if (_collisionDetect)
        _collisionDetect->OnCollisionEnterAction.Subscribe([this](Engine::GameObject* o) { Die(o); }, this);
    if (_trail) _trail->Play();
}

void Missile::OnDisable() {
    if (_collisionDetect) _collisionDetect->OnCollisionEnterAction.UnsubscribeOwner(this);
    if (_trail) _trail->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    _target.Reset(nullptr);
    _homing = false;
}

void Missile::SetTrackedTrandform(Engine::Transform* trackedTransform) {
    _target.Reset(trackedTransform);
}

void Missile::Die(Engine::GameObject*) {
    if (_trackPlayer) gameObject()->SetActive(false);
}

void Missile::Update() {
    if (!_trackPlayer || !_target) return;
    Engine::Transform* self = transform();
    Vector3 position = self->position(), target = _target->position();
    // The gap is signed, as the missile comes from higher z. With _dashDistance 30 and the target
    // at z 60, it homes from z 100 (40 > 30) and dashes from z 90 (30 is not above 30), and also
    // once it is past the target.
    _homing = GameManager::Instance->CurrentGameState() == GameState::Gameplay &&
              position.z - target.z > _dashDistance;
    if (!_homing) {
        if (_rigidbody) _rigidbody->setVelocity(self->forward() * _dashSpeed);
        return;
    }
    float dt = Engine::Time::deltaTime();
    Vector3 forward = self->forward();
    Vector3 to = target - position;
    Engine::Quaternion heading = self->rotation();
    // A zero vector gives no direction to look in, so the old heading stays. The turn is capped
    // per frame: 2 rad/s over 0.02 s is 0.04 rad, about 2.3 degrees.
    if (to.sqrMagnitude() > 0)
        heading = Engine::Quaternion::RotateTowards(heading, Engine::Quaternion::LookRotation(to),
                                                    _rotationSpeed * Engine::Mathf::Rad2Deg * dt);
    // Moves on the heading it had, then takes the new one.
    Vector3 next = position + forward * (_speed * dt);
    if (_rigidbody) {
        // Homing places the body directly, so velocity left from a dash would be added on top.
        _rigidbody->setVelocity(Vector3::zero());
        _rigidbody->setPosition(next);
        _rigidbody->setRotation(heading);
    } else {
        self->SetPositionAndRotation(next, heading);
    }
}

// Walls end it, whether the piece is on the walls layer or only belongs to a cave part.
void Missile::OnTriggerEnter(Engine::Collider* other) {
    if (!other) return;
    Engine::GameObject* object = other->gameObject();
    bool wall = object->layer() == _wallsLayer;
    // The climb starts at the parent, so the collider's own name does not count, and it stops at
    // the first match.
    for (Engine::Transform* t = object->transform()->parent(); t && !wall; t = t->parent())
        wall = t->gameObject()->name().find("CavePart") != std::string::npos;
    if (wall) gameObject()->SetActive(false);
}

}  // namespace Vantora
