#pragma once

#include "game/structures/Pickup.h"

namespace Vantora {

// Turns the flight controller's shield on: bullets stop killing for a while.
class Shield final : public Pickup {
public:
    template <typename V>
    void Fields(V& v) {
        PickupFields(v);
    }

    void Activate() override;

protected:
    void Grant(PlayerMovement* player) override;
    GeneratedStructureType Kind() const override { return GeneratedStructureType::Shield; }
};

}  // namespace Vantora
