#pragma once

#include "game/audio/SoundType.h"

namespace Vantora {

// The structures' sounds go through the game's sound controller while there is one.
void PlayStructureSound(SoundType sound);
void PlayStructureSound(SoundType sound, float volume);
void StopStructureSound(SoundType sound);
// The flight controller of the scene, found as a pickup needs it; nullptr when none.
class PlayerMovement* ScenePlayer();

}  // namespace Vantora
