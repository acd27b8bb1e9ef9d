#pragma once

#include <cmath>
#include <limits>

namespace Engine {

// Scalar helpers with the game's conventions: angles in degrees, lerps clamp t.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), used as "just above zero".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // v wrapped into [0, length). fmod is exact; a tiny negative v whose wrap rounds up to length
    // answers 0, the same point of the cycle.
    static float Repeat(float v, float length) {
        float r = std::fmod(v, length);
        if (r < 0.0f) r += length;
        return (r >= length || r == 0.0f) ? 0.0f : r;
    }
    static float PingPong(float v, float length) {
        v = Repeat(v, length * 2.0f);
        return length - std::fabs(v - length);
    }
    // Shortest signed difference from a to b, in (-180, 180].
    static float DeltaAngle(float a, float b) {
        float d = std::fmod(b - a, 360.0f);  // exact, in (-360, 360)
        if (d > 180.0f)
            d -= 360.0f;
        else if (d <= -180.0f)
            d += 360.0f;
        return d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        return MoveTowards(current, current + d, maxDelta);
    }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static bool Approximately(float a, float b) {
        float scale = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) < std::fmax(1e-6f * scale, 8.0f * std::numeric_limits<float>::epsilon());
    }
    // Rounds to `digits` decimal places, halves going to the even neighbour.
    static float Round(float v, int digits = 0) {
        double scale = std::pow(10.0, digits);
        return static_cast<float>(std::nearbyint(static_cast<double>(v) * scale) / scale);
    }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace Engine
