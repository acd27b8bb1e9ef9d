#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class AudioSource;
}

namespace Vantora {

// Plays a sound when its object hits something.
class ImpactTrigger final : public Engine::Behaviour {
public:
    // Found on the same object before the first frame.
    Engine::Ref<Engine::AudioSource> source;

    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

}  // namespace Vantora
