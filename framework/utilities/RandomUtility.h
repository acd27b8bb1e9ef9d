#pragma once

#include "engine/core/Vector3.h"

namespace AppCore::RandomUtility {

// Each component drawn uniformly between the matching components of min and max, both ends included.
Engine::Vector3 Range(Engine::Vector3 min, Engine::Vector3 max);

}  // namespace AppCore::RandomUtility
