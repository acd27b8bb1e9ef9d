/*
 * Spawns pooled birds at random intervals and tracks those in flight. Activate resets the flock,
 * clears wall pieces around it and starts its call; Update then counts time towards the next
 * spawn. A bird's OnDie leads to BirdDie, which returns it to the pool. ResetData undoes all of
 * this and also serves disabling and destruction.
 */
#include "game/structures/Birds.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/pools/Pool.h"
#include "game/structures/Bird.h"
#include "game/structures/StructureSounds.h"

namespace Vantora {

using Engine::Random;
using Engine::Vector3;

void Birds::Awake() {
    _wallsLayer = Engine::LayerMask::NameToLayer("Walls");
    _nextTime = Random::Range(_minSpawnRate, _maxSpawnRate);
}

void Birds::Update() {
    _lastSpawnTime += Engine::Time::deltaTime();
    if (_lastSpawnTime < _nextTime) return;
    _nextTime = Random::Range(_minSpawnRate, _maxSpawnRate);
    _lastSpawnTime = 0;
    SpawnBird();
}

void Birds::OnDisable() {
    ResetData();
}

void Birds::OnDestroy() {
    ResetData();
}

void Birds::ResetData() {
    _lastSpawnTime = 0;
    // Handlers go before the birds return to the pool, so a reused bird does not report to this
    // flock through an old subscription.
    for (Bird* bird : _birds) bird->OnDie.UnsubscribeOwner(this);
    _birds.clear();
    if (_birdsPool) _birdsPool->RemoveAll();
    // OnDisable calls ResetData as well, so an object that is already off is not switched off
    // again.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    // Every placement resets all of a container's kinds; only a flock that called stops the call.
    if (_calling) StopStructureSound(SoundType::Bird);
    _calling = false;
}

void Birds::Activate() {
    ResetData();
    CheckOverlapping(transform()->position());
    gameObject()->SetActive(true);
    PlayStructureSound(SoundType::Bird);
    _calling = true;
}

bool Birds::CheckOverlapping(Vector3 pos) {
    // Before "::" the language looks up only namespaces and types, so this reaches the namespace's
    // function and not this method.
    return CheckOverlapping::ClearWallPieces(pos, _sphereCastRadius, _ignoredObjects, _wallsLayer);
}

void Birds::SpawnBird() {
    // Update has already restarted the timer, so a spawn refused here waits a whole new interval.
    if (static_cast<int32_t>(_birds.size()) >= _maxActiveBirdsAmount || !_birdsPool) return;
    Vector3 flock = transform()->position();
    Vector3 o = _positionOffset;
    float side = Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    float dy = Random::Range(-o.y, o.y);
    float dz = Random::Range(-o.z, o.z);
    Bird* bird = _birdsPool->Get<Bird>();
    if (!bird) return;
    bird->OnDie.Subscribe([this](Engine::GameObject* object) { BirdDie(object); }, this);
    // With the flock at x 3, an offset of 20 and side -1, the bird starts at x -17 and ends at 17.
    Vector3 start(flock.x + o.x * side, flock.y + dy, flock.z + dz);
    bird->transform()->setPosition(start);
    bird->UpdateView(_activeColor);
    // Added to the first offsets, so the end point can lie up to twice the half-range from the
    // flock.
    float dy2 = Random::Range(-o.y, o.y);
    float dz2 = Random::Range(-o.z, o.z);
    float timer = Random::Range(_minTimer, _maxTimer);
    // Mirrored about the course's middle, not about the flock.
    bird->SaveData(timer, {-start.x, flock.y + dy + dy2, flock.z + dz + dz2});
    _birds.push_back(bird);
}

void Birds::BirdDie(Engine::GameObject* sceneObject) {
    Bird* bird = sceneObject ? sceneObject->GetComponent<Bird>() : nullptr;
    if (!bird) return;
    bird->OnDie.UnsubscribeOwner(this);
    _birds.erase(std::remove(_birds.begin(), _birds.end(), bird), _birds.end());
    if (_birdsPool) _birdsPool->Return(sceneObject);
}

void Birds::UpdateView(Engine::Color color) {
    // Kept for birds spawned later; the loop recolours those already flying.
    _activeColor = color;
    for (Bird* bird : _birds) bird->UpdateView(color);
}

}  // namespace Vantora
