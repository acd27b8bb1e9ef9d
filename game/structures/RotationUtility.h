#pragma once

#include "engine/core/Vector3.h"
#include "game/structures/RotationType.h"

namespace Vantora::RotationUtility {

// The turn axis of a rotation type, unnormalised; a Random axis draws each component afresh.
Engine::Vector3 GetRotationAxis(RotationType rotationType);
// 0, +1 or -1, each with probability 1/3.
float GetRandomAxis();

}  // namespace Vantora::RotationUtility
