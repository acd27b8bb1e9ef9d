#pragma once

namespace Engine {

// Keeps a mix of many sounds inside [-1, 1] without hard clipping: the mix is first scaled by the
// headroom, then a gain drops at once wherever a peak would pass the threshold and recovers over
// the release time. Quiet passages go through untouched apart from the headroom.
class Limiter {
public:
    Limiter(float headroom, float threshold, float releaseSeconds, int rate);

    // Interleaved frames of `channels` samples, in place.
    void Process(float* samples, int frames, int channels);
    float gain() const { return _gain; }

private:
    float _headroom;
    float _threshold;
    float _recovery;  // share of the distance back to full gain kept each frame
    float _gain = 1.0f;
};

}  // namespace Engine
