#pragma once

#include <vector>

namespace Engine {

// One key of a curve; tangents are slopes (value per unit of time) on each side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keys, cubic Hermite between neighbours, held flat at the first and last value
// outside the keys' time range. Used for easings, gradients over progress and other designer curves.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys may come in any order; keys at the same time make a step.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends (smoothstep between the two values).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }

private:
    std::vector<Keyframe> _keys;  // by time
};

}  // namespace Engine
