#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace Vantora {

// Relays what enters its trigger volume: the entering collider's object.
class TriggerDetect final : public Engine::Behaviour {
public:
    Engine::Event<Engine::GameObject*> OnTriggerIsActivated;

    void OnTriggerEnter(Engine::Collider* other) override;
};

}  // namespace Vantora
