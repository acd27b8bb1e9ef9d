/*
 * Passes the structures' sound requests to the shared audio controller, and finds the player for a
 * structure through its container first and the whole scene second.
 */
#include "game/structures/StructureSounds.h"

#include "engine/scene/World.h"
#include "game/audio/AudioController.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/Structure.h"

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

bool StructureSoundPlaying(SoundType sound) {
    return AudioController::Instance->IsPlaying(sound);
}

PlayerMovement* ScenePlayer(const Engine::Component& asking) {
    // The container knows it: a scene-wide search per activation walks every object of the cave.
    if (Structure* container = asking.GetComponentInParent<Structure>())
        if (PlayerMovement* player = container->Player()) return player;
    // Reached when there is no container above the structure, and also when the container has no
    // player set.
    return Engine::FindObjectOfType<PlayerMovement>();
}

}  // namespace Vantora
