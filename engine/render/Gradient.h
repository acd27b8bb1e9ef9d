#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color;
    float time = 0;  // 0..1
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;  // 0..1
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // the value of the first key at or after t
};

// Colour and alpha keys over 0..1. Colour and alpha are keyed separately, as designers author them.
class Gradient {
public:
    // White and opaque everywhere.
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // From `a` at 0 to `b` at 1, alpha included.
    static Gradient Between(Color a, Color b);

    // Keys are kept sorted by time (stable for equal times).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }
    GradientMode mode() const { return _mode; }
    void setMode(GradientMode mode) { _mode = mode; }

    // t is clamped to 0..1; before the first key the first key holds, after the last the last.
    // No colour keys reads as white, no alpha keys as opaque.
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

}  // namespace Engine
