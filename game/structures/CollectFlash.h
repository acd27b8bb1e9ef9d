#pragma once

#include "engine/core/Vector3.h"

namespace Engine {
class ParticleSystem;
}

namespace Vantora {

// A short burst where something was collected: `count` particles of a world-space system that
// the collected things share (they are pooled and hidden the moment they are taken).
void FlashAt(Engine::ParticleSystem* flash, Engine::Vector3 position, int count);

}  // namespace Vantora
