#include "framework/utilities/MathExtensions.h"

#include <cmath>

namespace AppCore::MathExtensions {

float GetFractionalPart(float val) {
    return val - std::trunc(val);
}

float Cycled(float value, float min, float max) {
    float range = max - min;
    if (range == 0.0f) return min;
    float fraction = GetFractionalPart((value - min) / range);
    // Below min the fraction is negative; wrap it so such values land inside the range as well.
    if (fraction < 0.0f) fraction += 1.0f;
    return min + range * fraction;
}

}  // namespace AppCore::MathExtensions
