#include "game/player/ImpactTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace Vantora {

// Awake rather than Start: collisions reach this component even while it is disabled, and a
// disabled component never starts.
void ImpactTrigger::Awake() {
    source = GetComponent<Engine::AudioSource>();
}

// A hit while the sound still plays lets it run on rather than restarting it.
void ImpactTrigger::OnCollisionEnter(const Engine::Collision& collision) {
    if (source && !source->isPlaying()) source->Play();
}

}  // namespace Vantora
