#include "game/structures/StructureSounds.h"

#include "engine/scene/World.h"
#include "game/audio/AudioController.h"
#include "game/player/PlayerMovement.h"

namespace Vantora {

void PlayStructureSound(SoundType sound) {
    AudioController::Instance->PlaySound(sound);
}

void PlayStructureSound(SoundType sound, float volume) {
    AudioController::Instance->PlaySound(sound, volume);
}

void StopStructureSound(SoundType sound) {
    AudioController::Instance->StopSound(sound, 0.0f);
}

PlayerMovement* ScenePlayer() {
    return Engine::FindObjectOfType<PlayerMovement>();
}

}  // namespace Vantora
