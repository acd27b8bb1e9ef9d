/*
 * Evaluates colour and alpha as two independent key lists that share one mode. SetKeys sorts both
 * lists by time, and Evaluate depends on that order: FindSegment scans for the first key at or
 * after t, and the index it returns says whether t lies before, between or after the keys.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

// Index of the first key at or after t, and the blend factor from the key before it.
template <typename Key>
size_t FindSegment(const std::vector<Key>& keys, float t, float& blend) {
    // With keys at 0, 0.5 and 1, t = 0.75 stops at index 2 and gives a blend of (0.75 - 0.5) / 0.5
    // = 0.5. An index of 0 or keys.size() means there is no pair to blend, so the caller must test
    // for both before reading index - 1.
    size_t next = 0;
    while (next < keys.size() && keys[next].time < t) ++next;
    blend = 1.0f;
    if (next == 0 || next == keys.size()) return next;
    float span = keys[next].time - keys[next - 1].time;
    blend = span > 0.0f ? (t - keys[next - 1].time) / span : 1.0f;
    return next;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(Color a, Color b) {
    return Gradient({{a, 0.0f}, {b, 1.0f}}, {{a.a, 0.0f}, {b.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
    // Keys with equal times keep their given order, which allows a hard step: with A then B at
    // 0.5, t = 0.5 reads A and anything just after it blends onward from B.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color out = Color::white();
    if (!_colorKeys.empty()) {
        float blend;
        size_t i = FindSegment(_colorKeys, t, blend);
        if (i == 0) {
            out = _colorKeys.front().color;
        } else if (i == _colorKeys.size()) {
            out = _colorKeys.back().color;
        } else if (_mode == GradientMode::Fixed) {
            out = _colorKeys[i].color;
        } else {
            out = Color::LerpUnclamped(_colorKeys[i - 1].color, _colorKeys[i].color, blend);
        }
    }
    // Drops whatever alpha the colour keys carried; only the alpha keys decide it from here.
    out.a = 1.0f;
    if (!_alphaKeys.empty()) {
        float blend;
        size_t i = FindSegment(_alphaKeys, t, blend);
        if (i == 0) {
            out.a = _alphaKeys.front().alpha;
        } else if (i == _alphaKeys.size()) {
            out.a = _alphaKeys.back().alpha;
        } else if (_mode == GradientMode::Fixed) {
            out.a = _alphaKeys[i].alpha;
        } else {
            out.a = Mathf::LerpUnclamped(_alphaKeys[i - 1].alpha, _alphaKeys[i].alpha, blend);
        }
    }
    return out;
}

}  // namespace Engine
