#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"

namespace Engine {
class GameObject;
}

namespace Vantora::CheckOverlapping {

using IgnoredObjects = std::vector<Engine::Ref<Engine::GameObject>>;

// The blocking check of the pickups: true when nothing blocks, that is no collider on the walls or
// obstacles layer (other than the ignored ones) lies within `radius` of `centre`. The caller hides
// itself on false.
bool NothingBlocks(Engine::Vector3 centre, float radius, const IgnoredObjects& ignored, int wallsLayer,
                   int obstaclesLayer);

// The clearing check of the obstacles that stand in the path: switches off every cave wall piece
// within `radius` of `centre`, and never refuses (always true).
bool ClearWallPieces(Engine::Vector3 centre, float radius, const IgnoredObjects& ignored, int wallsLayer);

// Switches off the wall piece that `collider`'s object belongs to, if any.
void SwitchOffWallPiece(Engine::GameObject* object);

bool IsIgnored(const IgnoredObjects& ignored, const Engine::GameObject* object);

// The layer mask of two layers (either may be the same or out of range).
int LayerBits(int a, int b);

}  // namespace Vantora::CheckOverlapping
