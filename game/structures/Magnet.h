#pragma once

#include "game/structures/Pickup.h"

namespace Vantora {

// Spins in place; picked up, it gives the player a magnet that pulls the rings around it in.
class Magnet final : public Pickup {
public:
    // Scene data
    float _rotationSpeed = 0;
    // What the magnet it gives does.
    float _lifetime = 0;
    float _overlapRadius = 0;

    template <typename V>
    void Fields(V& v) {
        v("_rotationSpeed", _rotationSpeed, -3600, 3600);
        PickupFields(v);
        v("_lifetime", _lifetime, 0, 600);
        v("_overlapRadius", _overlapRadius, 0, 1000);
    }

    void Update() override;

protected:
    void Grant(PlayerMovement* player) override;
    GeneratedStructureType Kind() const override { return GeneratedStructureType::Magnet; }
};

}  // namespace Vantora
