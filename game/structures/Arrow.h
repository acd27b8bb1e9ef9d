#pragma once

#include "game/structures/Pickup.h"

namespace Vantora {

// Starts the flight controller's speed boost.
class Arrow final : public Pickup {
public:
    template <typename V>
    void Fields(V& v) {
        PickupFields(v);
    }

protected:
    void Grant(PlayerMovement* player) override;
    GeneratedStructureType Kind() const override { return GeneratedStructureType::Arrow; }
};

}  // namespace Vantora
