/*
 * Fires pooled bullets at a target and keeps track of them until they go back. StartShooting
 * launches the PlayShooting routine, which calls Fire for each shot, and Fire lists the bullet
 * with its expiry time. A bullet leaves that list through Release, when its relay reports it or
 * its time runs out, or through ResetData, which recalls them all. Each way back removes the relay
 * subscription and puts the bullet under the pool again.
 */
#include "game/structures/Riffle.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/pools/Pool.h"
#include "game/flow/GameManager.h"
#include "game/structures/CollisionDetect.h"
#include "game/structures/Missile.h"
#include "game/structures/StructureSounds.h"

namespace Vantora {

using Engine::Vector3;

namespace {

void Tint(Engine::GameObject* bullet, Engine::Color color) {
    if (auto* renderer = bullet->GetComponentInChildren<Engine::MeshRenderer>(true)) {
        // A block, not a material copy: every bullet keeps drawing in one batch.
        Engine::MaterialPropertyBlock block;
        block.SetColor("_Color", color);
        renderer->SetPropertyBlock(block);
    }
    // Particles take their colour from their own start colour, which the renderer's block does not
    // reach.
    for (Engine::ParticleSystem* ps : bullet->GetComponentsInChildren<Engine::ParticleSystem>(true))
        ps->main().startColor = color;
}

}  // namespace

float Riffle::ShotVolume(float distanceToPlayer) const {
    // With volumes 1 near and 0.2 far and a far distance of 100, a shot at 50 plays at 0.6 and one
    // at 250 is clamped to 0.2. Fields keeps the divisor at 0.01 or more.
    float t = Engine::Mathf::Clamp01(distanceToPlayer / _farVolumeDistance);
    return Engine::Mathf::Lerp(_nearVolume, _farVolume, t);
}

void Riffle::OnEnable() {
    ResetData();
}

// The engine stops a routine with its object; the flag follows.
void Riffle::OnDisable() {
    _shooting = false;
}

// Detached bullets are no longer children of the riffle, so they have to be called back here.
void Riffle::OnDestroy() {
    ResetData();
}

void Riffle::StartShooting(Engine::Transform* target, Engine::Color color) {
    StopShooting();
    // The target must be at a lower z than the riffle; level with it or past it, nothing starts.
    // The old routine has been stopped by then all the same.
    if (!target || target->position().z >= transform()->position().z) return;
    _targetTr.Reset(target);
    _color = color.a > 0 ? color : CurrColor();
    _shooting = true;
    _spawnRoutine = StartRoutine(PlayShooting());
    // A routine that could not start leaves the riffle idle.
    if (_spawnRoutine == 0) _shooting = false;
}

void Riffle::StopShooting() {
    // The flag guards the id: after OnDisable the id may belong to a routine that the engine has
    // already ended.
    if (_shooting) StopRoutine(_spawnRoutine);
    _shooting = false;
    _spawnRoutine = 0;
}

void Riffle::ResetData() {
    StopShooting();
    // Bullets fly detached; they go back under the muzzle before the pool takes them.
    for (InFlight& entry : _lifetimeTweens)
        if (entry.bullet && _bulletsPool) {
            // A subscription left on a pooled bullet would be joined by a second one at its next
            // shot.
            if (auto* relay = entry.bullet->GetComponent<CollisionDetect>())
                relay->OnCollisionEnterAction.UnsubscribeOwner(this);
            entry.bullet->transform()->SetParent(_bulletsPool->transform(), false);
        }
    _lifetimeTweens.clear();
    if (_bulletsPool) _bulletsPool->ReturnAll();
}

void Riffle::RemoveBullet(Engine::GameObject* bullet) {
    for (size_t i = 0; i < _lifetimeTweens.size(); ++i)
        if (_lifetimeTweens[i].bullet.get() == bullet) {
            Release(i);
            return;
        }
}

// Lifetimes count real time, so bullets also expire during a pause.
void Riffle::Update() {
    if (_lifetimeTweens.empty()) return;
    double now = Engine::Time::unscaledTime();
    // Goes backwards because Release erases the entry: removing index 3 leaves 0 to 2 where they
    // were.
    for (size_t i = _lifetimeTweens.size(); i-- > 0;)
        if (!_lifetimeTweens[i].bullet || _lifetimeTweens[i].expiresAt <= now) Release(i);
}

void Riffle::Release(size_t index) {
    // Copied before the erase, which destroys the entry that holds it.
    Engine::Ref<Engine::GameObject> bullet = _lifetimeTweens[index].bullet;
    _lifetimeTweens.erase(_lifetimeTweens.begin() + static_cast<long>(index));
    if (!bullet) return;
    if (auto* relay = bullet->GetComponent<CollisionDetect>())
        relay->OnCollisionEnterAction.UnsubscribeOwner(this);
    if (!_bulletsPool) return;
    bullet->transform()->SetParent(_bulletsPool->transform(), false);
    _bulletsPool->Return(bullet.get());
}

bool Riffle::TargetInRange() const {
    if (!_targetTr) return false;
    Vector3 target = _targetTr->position(), self = transform()->position();
    // The distance is measured in all three axes, and a target exactly at the minimum is already
    // too close.
    return Vector3::Distance(self, target) > _minDistanceToTarget && target.z < self.z;
}

// The wait is a fifth of the drawn delay (it counts from 0.8 of it), and at least one frame.
Engine::Routine Riffle::PlayShooting() {
    float startDelay = Engine::Random::Range(_minStartShootingDelay, _maxStartShootingDelay);
    // A drawn delay of 5 starts the timer at 4, so the wait is about one second.
    float timer = 0.8f * startDelay;
    while (startDelay >= timer) {
        co_await Engine::NextFrame();
        timer += Engine::Time::deltaTime();
    }
    while (true) {
        // A failed condition ends the routine rather than pausing it, so firing resumes only after
        // another StartShooting.
        if (!gameObject()->activeInHierarchy() ||
            GameManager::Instance->CurrentGameState() != GameState::Gameplay || !TargetInRange())
            break;
        Fire();
        co_await Engine::WaitForSeconds(Engine::Random::Range(_minBulletsDelay, _maxBulletsDelay));
    }
    // Clears the handle as well, so a later StopShooting does not act on a finished routine.
    _shooting = false;
    _spawnRoutine = 0;
}

void Riffle::Fire() {
    if (!_bulletsPool) return;
    Engine::GameObject* bullet = _bulletsPool->Get();
    // With no bullet to be had this shot is skipped and not counted; the routine tries again after
    // its next delay.
    if (!bullet) return;
    Engine::Transform* muzzle = _bulletsPool->transform();
    Vector3 target = _targetTr->position();
    // Detached so that the bullet does not move along with the riffle once it has left the muzzle.
    bullet->transform()->SetParent(nullptr, true);
    bullet->transform()->setPosition(muzzle->position());
    bullet->transform()->LookAt(target);
    // The callback sits on the bullet's relay, so it checks that the riffle still exists before
    // using it.
    Engine::Ref<Riffle> self(this);
    auto* relay = bullet->GetComponent<CollisionDetect>();
    if (relay)
        relay->OnCollisionEnterAction.Subscribe(
            [self](Engine::GameObject* hit) {
                if (self) self->RemoveBullet(hit);
            },
            this);
    SoundType sound = SoundType::Shoot1;
    if (_bulletType == BulletType::Missile) {
        // A missile steers itself and needs just the target; it gets no push.
        if (auto* missile = bullet->GetComponent<Missile>()) missile->SetTrackedTrandform(_targetTr.get());
        sound = SoundType::Shoot2;
    } else if (auto* body = bullet->GetComponent<Engine::Rigidbody>()) {
        // A pooled bullet keeps the velocity it went back with; the push starts from rest.
        body->setVelocity(Vector3::zero());
        // With the target at z 50 and a lead of 20, the aim point is at z 70. Normalizing leaves
        // the speed to the drawn power alone.
        Vector3 aim = (target + Vector3(0, 0, _leadAlongZ) - bullet->transform()->position()).normalized();
        body->AddForce(aim * Engine::Random::Range(_minForcePower, _maxForcePower),
                       Engine::ForceMode::VelocityChange);
    }
    PlayStructureSound(sound, ShotVolume(Vector3::Distance(transform()->position(), target)));
    // The owner may have coloured the riffle after StartShooting, so the colour is looked up again
    // while it is still missing.
    if (_color.a <= 0) _color = CurrColor();
    Tint(bullet, _color);
    // Uses the same unscaled clock that Update compares against.
    _lifetimeTweens.push_back({Engine::Ref<Engine::GameObject>(bullet),
                               static_cast<double>(Engine::Time::unscaledTime()) + _bulletLifetime});
    ++_shotsFired;
}

}  // namespace Vantora
