#pragma once

namespace Vantora {

// The largest container pitch and yaw and the largest model roll, each either way, in degrees.
struct RotationConstraints {
    // Scene data
    float maxRotation_X = 0;
    float maxRotation_Y = 0;
    float maxRotation_Z = 0;

    // Pitch reads back within [-90, 90]; every limit divides somewhere, so none may be 0.
    template <typename V>
    void Fields(V& v) {
        v("maxRotation_X", maxRotation_X, 1, 89);
        v("maxRotation_Y", maxRotation_Y, 1, 179);
        v("maxRotation_Z", maxRotation_Z, 1, 179);
    }

    float MaxRotation_X() const { return maxRotation_X; }
    float MaxRotation_Y() const { return maxRotation_Y; }
    float MaxRotation_Z() const { return maxRotation_Z; }
};

}  // namespace Vantora
