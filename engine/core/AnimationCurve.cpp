#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float span = timeEnd - timeStart;
    float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // Written so that NaN lands on the first key rather than past the end.
    if (!(time > _keys.front().time)) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;

    // The first key after `time`; the one before it is at or before `time`, so the span is positive.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * span +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * b.inTangent * span;
}

}  // namespace Engine
