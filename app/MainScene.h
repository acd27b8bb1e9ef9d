#pragma once

#include "app/GameData.h"

namespace Vantora::App {

// Registers the game's scenes with the engine; "Main" builds every object of a level from `data`.
void RegisterScenes(const GameData& data);

}  // namespace Vantora::App
