#pragma once

namespace Engine {

// The standard easing curves. Each maps progress t in [0, 1] to eased progress with f(0) = 0 and
// f(1) = 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress of `ease` at t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace Engine
