#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace Vantora {

// Relays the solid contacts of its object, naming its own object (not the other party).
class CollisionDetect final : public Engine::Behaviour {
public:
    Engine::Event<Engine::GameObject*> OnCollisionEnterAction;

    int32_t CollisionCount() const { return _collisionCount; }

    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    int32_t _collisionCount = 0;
};

}  // namespace Vantora
