/*
 * Places a hovercar, tests its lane and drives it in physics steps. Activate puts the car back at
 * its structure, sweeps the lane through MoveToPlayer and shows it only if that succeeds, so a
 * refused car stays hidden. The layer numbers looked up in Awake serve both the sweep and the
 * contact test that later hides the car.
 */
#include "game/structures/Hovercar.h"

#include "engine/core/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/course/CavePart.h"

namespace Vantora {

using Engine::Vector3;

void Hovercar::Awake() {
    _wallsLayer = Engine::LayerMask::NameToLayer("Walls");
    _obstaclesLayer = Engine::LayerMask::NameToLayer("Obstacle");
}

void Hovercar::ResetData() {
    if (_portalPS) _portalPS->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    transform()->setEulerAngles(Vector3::zero());
    // A pooled car has driven off; the next placement starts it at the structure again.
    transform()->setLocalPosition(Vector3::zero());
}

void Hovercar::Activate() {
    // Must come before the sweep, which starts from the position this restores.
    ResetData();
    if (!MoveToPlayer()) return;
    gameObject()->SetActive(true);
    if (_trailPS) _trailPS->Play();
    if (_portalPS) {
        _portalPS->transform()->setPosition(transform()->position());
        _portalPS->Play();
    }
}

bool Hovercar::MoveToPlayer() {
    // The reset has just moved the transform; syncing keeps the sweep from testing outdated
    // collider poses.
    Engine::Physics::SyncTransforms();
    auto hits = Engine::Physics::SphereCastAll(transform()->position(), _radius, Vector3::back(),
                                               Engine::Mathf::Infinity);
    for (const Engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        Engine::GameObject* object = hit.collider->gameObject();
        // The car's own colliders can lie in the sweep and must not block it.
        if (object->transform()->IsChildOf(transform())) continue;
        if (object->layer() == _wallsLayer) {
            // A wall that belongs to no cave part is passed over and does not refuse the car.
            if (CavePart* part = object->GetComponentInParent<CavePart>()) part->Remove();
            continue;
        }
        if (object->layer() == _obstaclesLayer) return false;
    }
    _rb.Reset(GetComponent<Engine::Rigidbody>());
    return true;
}

void Hovercar::FixedUpdate() {
    // Undoes any turn a contact gave the car, so forward is world +z. At speed 5 and a step of
    // 0.02 seconds it advances 0.1 units.
    transform()->setEulerAngles(Vector3::zero());
    if (Engine::Rigidbody* body = _rb.get())
        body->MovePosition(transform()->position() +
                           transform()->forward() * (_speed * Engine::Time::fixedDeltaTime()));
}

void Hovercar::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->layer() == _wallsLayer || other->layer() == _obstaclesLayer) gameObject()->SetActive(false);
}

}  // namespace Vantora
