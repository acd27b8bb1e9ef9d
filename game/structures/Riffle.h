#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/structures/BulletType.h"
#include "game/structures/MeshRendererController.h"

namespace AppCore {
class Pool;
}
namespace Engine {
class Transform;
}

namespace Vantora {

// A barrel: once started it waits a little, then fires bullets from its pool at the target while
// the target is ahead of it and far enough away. A stopped riffle stays stopped.
class Riffle final : public MeshRendererController {
public:
    // Scene data
    BulletType _bulletType{};
    float _minBulletsDelay = 0;
    float _maxBulletsDelay = 0;
    float _bulletLifetime = 0;
    float _minDistanceToTarget = 0;
    float _minForcePower = 0;
    float _maxForcePower = 0;
    float _minStartShootingDelay = 0;
    float _maxStartShootingDelay = 0;
    // A shot's volume: _nearVolume at the player, falling to _farVolume at _farVolumeDistance and beyond.
    float _nearVolume = 0;
    float _farVolume = 0;
    float _farVolumeDistance = 0;
    // Simple bullets aim this far beyond the target along the flight, where it is going.
    float _leadAlongZ = 0;
    // Wired by the builder: the bullet pool, whose own object is the muzzle.
    Engine::Ref<AppCore::Pool> _bulletsPool;

    template <typename V>
    void Fields(V& v) {
        v("_bulletType", _bulletType);
        v("_minBulletsDelay", _minBulletsDelay, 0.01, 60);
        v("_maxBulletsDelay", _maxBulletsDelay, 0.01, 60);
        v.Check(_minBulletsDelay <= _maxBulletsDelay, "_maxBulletsDelay",
                "must not be below _minBulletsDelay");
        v("_bulletLifetime", _bulletLifetime, 0.05, 60);
        v("_minDistanceToTarget", _minDistanceToTarget, 0, 1e4);
        v("_minForcePower", _minForcePower, 0, 1e4);
        v("_maxForcePower", _maxForcePower, 0, 1e4);
        v.Check(_minForcePower <= _maxForcePower, "_maxForcePower", "must not be below _minForcePower");
        v("_minStartShootingDelay", _minStartShootingDelay, 0, 600);
        v("_maxStartShootingDelay", _maxStartShootingDelay, 0, 600);
        v.Check(_minStartShootingDelay <= _maxStartShootingDelay, "_maxStartShootingDelay",
                "must not be below _minStartShootingDelay");
        v("_nearVolume", _nearVolume, 0, 1);
        v("_farVolume", _farVolume, 0, 1);
        v("_farVolumeDistance", _farVolumeDistance, 0.01, 1e4);
        v("_leadAlongZ", _leadAlongZ, -1e4, 1e4);
    }

    // Uncoloured until its owner colours it (alpha 0), so its first bullets wait for that colour.
    Riffle() { setCurrColor(Engine::Color(0, 0, 0, 0)); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void StartShooting(Engine::Transform* target, Engine::Color color);
    // Only the routine: bullets in flight fly on.
    void StopShooting();
    // Stops and takes every bullet back.
    void ResetData();
    // A bullet's relay fired: the bullet goes back at once. Unknown bullets change nothing.
    void RemoveBullet(Engine::GameObject* bullet);

    bool IsShooting() const { return _shooting; }
    int BulletsInFlight() const { return static_cast<int>(_lifetimeTweens.size()); }
    // Shots fired since the riffle was made.
    int ShotsFired() const { return _shotsFired; }
    // The volume of a shot this far from the player.
    float ShotVolume(float distanceToPlayer) const;

private:
    Engine::Routine PlayShooting();
    // False when the target is too close or not ahead any more.
    bool TargetInRange() const;
    void Fire();
    void Release(size_t index);

    struct InFlight {
        Engine::Ref<Engine::GameObject> bullet;
        double expiresAt;  // real seconds
    };
    Engine::Ref<Engine::Transform> _targetTr;
    // Alpha 0: none given, the riffle's own colour is used.
    Engine::Color _color{0, 0, 0, 0};
    Engine::RoutineId _spawnRoutine = 0;
    bool _shooting = false;
    int _shotsFired = 0;
    std::vector<InFlight> _lifetimeTweens;
};

}  // namespace Vantora
