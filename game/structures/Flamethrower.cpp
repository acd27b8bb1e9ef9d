/*
 * Places a nozzle on the nearest surface to one side and runs its jets. Activate casts a ray from
 * the parent's origin, moves to the point found, and only then clears wall pieces, so that the
 * clearing happens around the final position. ResetData hides the object and empties the jets.
 */
#include "game/structures/Flamethrower.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/structures/CheckOverlapping.h"

namespace Vantora {

using Engine::Vector3;

void Flamethrower::Awake() {
    _wallsLayer = Engine::LayerMask::NameToLayer("Walls");
}

void Flamethrower::ResetData() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    for (const auto& jet : _particleSystem)
        if (jet) jet->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void Flamethrower::Activate() {
    ResetData();
    gameObject()->SetActive(true);
    for (const auto& jet : _particleSystem)
        if (jet) jet->Play();
    // The last activation left the object moved and turned; without this the search would start
    // from there.
    transform()->setLocalPosition(Vector3::zero());
    transform()->setLocalEulerAngles(Vector3::zero());
    // The integer Range excludes its upper bound, so this draws 0 or 1: 1 gives the +x side and a
    // yaw of 90, 0 the -x side and -90.
    float dir = Engine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f;
    transform()->setPosition(NearestRockPosition(dir));
    transform()->setLocalEulerAngles({0, 90 * dir, 0});
    UpdateView(CurrColor());
    CheckOverlapping(transform()->position());
}

Vector3 Flamethrower::NearestRockPosition(float dir) {
    Vector3 from = transform()->position();
    // Its own pipes stand where the search starts; triggers (rings, pickups) are no surface.
    const Engine::RaycastHit* nearest = nullptr;
    // The nearest hit may be one of its own pipes, so all are fetched: an own hit at 1 and others
    // at 7 and 4 give the one at 4.
    auto hits = Engine::Physics::RaycastAll(from, {dir, 0, 0}, _searchDistance, Engine::Physics::AllLayers,
                                            Engine::QueryTriggerInteraction::Ignore);
    for (const Engine::RaycastHit& hit : hits) {
        if (!hit.collider || hit.collider->transform()->IsChildOf(transform())) continue;
        if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    }
    return nearest ? nearest->point : from;
}

bool Flamethrower::CheckOverlapping(Vector3 pos) {
    return CheckOverlapping::ClearWallPieces(pos, _clearingRadius, {}, _wallsLayer);
}

bool Flamethrower::Burning() const {
    if (!gameObject()->activeInHierarchy()) return false;
    for (const auto& jet : _particleSystem)
        if (jet && jet->isPlaying()) return true;
    return false;
}

}  // namespace Vantora
