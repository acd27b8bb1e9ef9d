/*
 * Moves the shared particle system before emitting there; a missing system or non-positive count
 * does nothing.
 */
#include "game/structures/CollectFlash.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace Vantora {

void FlashAt(Engine::ParticleSystem* flash, Engine::Vector3 position, int count) {
    if (!flash || count <= 0) return;
    flash->transform()->setPosition(position);
    flash->Emit(count);
}

}  // namespace Vantora
