/*
 * Applies one gain to all channels of a frame, which keeps their balance. The gain carries over
 * from call to call, so consecutive blocks join without a jump.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// After releaseSeconds about 37% (1/e) of the gap to full gain is left; the lower bounds keep the
// divisor above zero.
Limiter::Limiter(float headroom, float threshold, float releaseSeconds, int rate)
    : _headroom(headroom),
      _threshold(std::clamp(threshold, 0.01f, 1.0f)),
      _recovery(
          std::exp(-1.0f / (std::max(releaseSeconds, 0.001f) * static_cast<float>(std::max(rate, 1))))) {}

void Limiter::Process(float* samples, int frames, int channels) {
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<long>(f) * channels;
        float peak = 0;
        bool finite = true;
        for (int c = 0; c < channels; ++c) {
            frame[c] *= _headroom;
            finite = finite && std::isfinite(frame[c]);
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // NaN from a broken source is silenced rather than passed to the device.
        if (!finite) {
            for (int c = 0; c < channels; ++c) frame[c] = 0;
            // Skips the gain update, so a NaN cannot lodge in _gain and spoil later frames.
            continue;
        }
        float target = peak > _threshold ? _threshold / peak : 1.0f;
        // With a threshold of 0.9, a peak of 1.8 gives a target of 0.5, taken at once.
        _gain = target < _gain ? target : target + (_gain - target) * _recovery;
        for (int c = 0; c < channels; ++c) frame[c] *= _gain;
    }
}

}  // namespace Engine
