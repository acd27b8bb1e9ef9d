/*
 * Maps a rotation type to its turn axis, with fixed components for the named axes and a separate
 * draw per component for the random one.
 */
#include "game/structures/RotationUtility.h"

#include "engine/core/Random.h"

namespace Vantora::RotationUtility {

Engine::Vector3 GetRotationAxis(RotationType rotationType) {
    switch (rotationType) {
        case RotationType::Rotate_X:
            return {1, 0, 0};
        case RotationType::Rotate_Y:
            return {0, 1, 0};
        case RotationType::Rotate_Z:
            return {0, 0, 1};
        case RotationType::Rotate_XY:
            return {1, 1, 0};
        case RotationType::Rotate_XZ:
            return {1, 0, 1};
        case RotationType::Rotate_YZ:
            return {0, 1, 1};
        case RotationType::Random: {
            // Drawn in order x, y, z, so a seed gives the same axis everywhere.
            float x = GetRandomAxis();
            float y = GetRandomAxis();
            float z = GetRandomAxis();
            // All three can come up 0, a 1 in 27 chance, which leaves a zero axis and no turn.
            return {x, y, z};
        }
        case RotationType::Disable:
            break;
    }
    return Engine::Vector3::zero();
}

float GetRandomAxis() {
    // A zero costs one draw and a sign takes a second, so an axis uses three to six.
    if (Engine::Random::Range(0, 3) == 0) return 0.0f;
    return Engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
}

}  // namespace Vantora::RotationUtility
