#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace Engine {

namespace {

// Every family is defined by its "in" curve; "out" is the in curve turned half a turn about the
// centre, and "in-out" runs the in curve over the first half and the out curve over the second.

constexpr float BackOvershoot = 1.70158f;  // about 10% overshoot for the in and out curves
// The in-out curve squeezes each half into half the time; a larger constant keeps the overshoot
// at about 10% of the whole range.
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 0.3f;
constexpr float ElasticPeriodInOut = 0.45f;

float InPower(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// 2^(10t) rescaled so that it starts at exactly 0 and ends at exactly 1.
float InExpoCurve(float t) {
    return (std::exp2(10.0f * t) - 1.0f) / 1023.0f;
}

float InCircCurve(float t) {
    return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
}

float InBackCurve(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

// A sine oscillation whose amplitude grows as 2^(10(t-1)); it reaches 1 at t = 1 exactly.
float InElasticCurve(float t, float period) {
    float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - period * 0.25f) * (2.0f * Mathf::PI / period));
}

// Four falling parabolas whose heights shrink by a factor of four each bounce.
float OutBounceCurve(float t) {
    constexpr float k = 7.5625f;  // steepness: the first parabola reaches 1 at t = 1 / 2.75
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float InBounceCurve(float t) {
    return 1.0f - OutBounceCurve(1.0f - t);
}

template <typename In>
float Out(In in, float t) {
    return 1.0f - in(1.0f - t);
}

template <typename In>
float InOut(In in, float t) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;

    auto sine = [](float x) { return 1.0f - std::cos(x * Mathf::PI * 0.5f); };
    auto quad = [](float x) { return InPower(x, 2); };
    auto cubic = [](float x) { return InPower(x, 3); };
    auto quart = [](float x) { return InPower(x, 4); };
    auto quint = [](float x) { return InPower(x, 5); };
    auto back = [](float x) { return InBackCurve(x, BackOvershoot); };
    auto backInOut = [](float x) { return InBackCurve(x, BackOvershootInOut); };
    auto elastic = [](float x) { return InElasticCurve(x, ElasticPeriod); };
    auto elasticInOut = [](float x) { return InElasticCurve(x, ElasticPeriodInOut); };

    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return Out(sine, t);
        case Ease::InOutSine:
            return InOut(sine, t);
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(quad, t);
        case Ease::InOutQuad:
            return InOut(quad, t);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(cubic, t);
        case Ease::InOutCubic:
            return InOut(cubic, t);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(quart, t);
        case Ease::InOutQuart:
            return InOut(quart, t);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(quint, t);
        case Ease::InOutQuint:
            return InOut(quint, t);
        case Ease::InExpo:
            return InExpoCurve(t);
        case Ease::OutExpo:
            return Out(InExpoCurve, t);
        case Ease::InOutExpo:
            return InOut(InExpoCurve, t);
        case Ease::InCirc:
            return InCircCurve(t);
        case Ease::OutCirc:
            return Out(InCircCurve, t);
        case Ease::InOutCirc:
            return InOut(InCircCurve, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return Out(back, t);
        case Ease::InOutBack:
            return InOut(backInOut, t);
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return Out(elastic, t);
        case Ease::InOutElastic:
            return InOut(elasticInOut, t);
        case Ease::InBounce:
            return InBounceCurve(t);
        case Ease::OutBounce:
            return OutBounceCurve(t);
        case Ease::InOutBounce:
            return InOut(InBounceCurve, t);
    }
    return t;
}

}  // namespace Engine
