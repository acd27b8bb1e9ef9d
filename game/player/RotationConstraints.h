#pragma once

namespace Vantora {

// The largest container pitch and yaw and the largest model roll, each either way, in degrees.
struct RotationConstraints {
    // Scene data
    float maxRotation_X = 0;
    float maxRotation_Y = 0;
    float maxRotation_Z = 0;

    float MaxRotation_X() const { return maxRotation_X; }
    float MaxRotation_Y() const { return maxRotation_Y; }
    float MaxRotation_Z() const { return maxRotation_Z; }
};

}  // namespace Vantora
