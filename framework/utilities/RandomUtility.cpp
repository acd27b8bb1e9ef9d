#include "framework/utilities/RandomUtility.h"

#include "engine/core/Random.h"

namespace AppCore::RandomUtility {

Engine::Vector3 Range(Engine::Vector3 min, Engine::Vector3 max) {
    // Drawn one statement at a time so the order of draws is x, y, z on every compiler.
    float x = Engine::Random::Range(min.x, max.x);
    float y = Engine::Random::Range(min.y, max.y);
    float z = Engine::Random::Range(min.z, max.z);
    return {x, y, z};
}

}  // namespace AppCore::RandomUtility
