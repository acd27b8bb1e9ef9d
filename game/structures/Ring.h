#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/structures/CheckOverlapping.h"
#include "game/structures/IStructure.h"
#include "game/structures/PointsContainerItem.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Vantora {

// A score ring on the course. Flown into or swept in by a magnet, it flies to the player and
// shrinks; its points are awarded when that flight ends, or at once when it is reset mid-flight.
class Ring final : public PointsContainerItem, public IStructure {
public:
    // Scene data
    float _animationDuration = 0;
    float _defaultScale = 0;
    Engine::Ref<Engine::Transform> _overlapPositionTR;
    float _overlapSphereRadius = 0;
    CheckOverlapping::IgnoredObjects _ignoredObjects;
    // How far past the ring along the course the player may be before a ring not flown through
    // counts as missed, which ends the chime's run.
    float _missedBehind = 0;

    template <typename V>
    void Fields(V& v) {
        v("_scorePoints", _scorePoints, 0, 1e6);
        v("_animationDuration", _animationDuration, 0, 10);
        v("_defaultScale", _defaultScale, 0.01, 100);
        v("_overlapPositionTR", _overlapPositionTR);
        v("_overlapSphereRadius", _overlapSphereRadius, 0, 1000);
        v("_missedBehind", _missedBehind, 0, 1000);
        v.Optional("_ignoredObjects", _ignoredObjects);
        v.Optional("_flashCount", _flashCount, 0, 1000);
    }
    // The shared burst shown where a ring is flown through, handed over by the builder.
    Engine::Ref<Engine::ParticleSystem> _flash;
    int32_t _flashCount = 0;

    bool IsCollected() const { return _isCollected; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

    void Activate() override;
    void ResetData() override;
    void Deactivate() override;

    void CollectRing(bool playAnimation, Engine::Transform* targetTransform);
    bool CheckOverlapping();

private:
    void Finish();
    // Once per showing: the player has gone past the ring without it.
    void CheckMissed();

    Engine::Tween _movingTween;
    Engine::Tween _scaleTween;
    bool _isCollected = false;
    bool _missed = false;
    // From physics.json, by name.
    int _wallsLayer = 0;
    int _obstaclesLayer = 0;
};

}  // namespace Vantora
