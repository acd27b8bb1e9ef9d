#pragma once

#include "game/audio/SoundType.h"

namespace Engine {
class Component;
}

namespace Vantora {

// The structures' sounds go through the game's sound controller while there is one.
void PlayStructureSound(SoundType sound);
void PlayStructureSound(SoundType sound, float volume);
void StopStructureSound(SoundType sound);
bool StructureSoundPlaying(SoundType sound);
// The flight controller the structure container around `asking` was placed for; without one (a
// structure built on its own), the scene's. nullptr when there is none.
class PlayerMovement* ScenePlayer(const Engine::Component& asking);

}  // namespace Vantora
