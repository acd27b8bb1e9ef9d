#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/structures/CheckOverlapping.h"
#include "game/structures/GeneratedStructureType.h"
#include "game/structures/IStructure.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Vantora {

class PlayerMovement;

// A bonus beside the ring line. It refuses to appear where walls or obstacles are, hides itself
// when one moves into its space, and grants its effect to the player who flies through it.
class Pickup : public Engine::Behaviour, public IStructure {
public:
    // Scene data
    Engine::Ref<Engine::Transform> _overlapPositionTR;
    float _overlapSphereRadius = 0;
    CheckOverlapping::IgnoredObjects _ignoredObjects;
    // The shared burst shown where a pickup is taken, handed over by the builder.
    Engine::Ref<Engine::ParticleSystem> _flash;
    int32_t _flashCount = 0;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

    void Activate() override;
    void ResetData() override;
    void Deactivate() override { ResetData(); }
    bool CheckOverlapping();

protected:
    template <typename V>
    void PickupFields(V& v) {
        v("_overlapPositionTR", _overlapPositionTR);
        v("_overlapSphereRadius", _overlapSphereRadius, 0, 1000);
        v.Optional("_ignoredObjects", _ignoredObjects);
        v.Optional("_flashCount", _flashCount, 0, 1000);
    }
    // The effect, on the scene's flight controller (none when there is none).
    virtual void Grant(PlayerMovement* player) = 0;
    virtual GeneratedStructureType Kind() const = 0;

private:
    int _wallsLayer = 0;
    int _obstaclesLayer = 0;
};

}  // namespace Vantora
