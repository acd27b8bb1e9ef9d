#pragma once

#include "app/GameData.h"

namespace Vantora::App {

// Registers the game's scenes with the engine; "Main" builds every object of a level from `data`.
void RegisterScenes(const GameData& data);

// The long-lived framework services, each on its own object in the persistent scene, in start-up order.
void CreateServices(const GameData& data);

}  // namespace Vantora::App
