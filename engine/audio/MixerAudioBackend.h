#pragma once

#include <memory>
#include <string>

namespace Engine {

class AudioBackend;

// How the sound device mixes: how many sounds at once, and how the sum is kept from clipping
// (see Limiter).
struct MixerSettings {
    int _channels = 0;
    float _headroom = 0;
    float _limiterThreshold = 0;
    float _limiterRelease = 0;

    template <typename V>
    void Fields(V& v) {
        v("_channels", _channels, 8, 256);
        v("_headroom", _headroom, 0.05f, 1);
        v("_limiterThreshold", _limiterThreshold, 0.1f, 1);
        v("_limiterRelease", _limiterRelease, 0.01f, 2);
    }
};

// Sound through SDL2_mixer: every voice gets a mixer channel, one-shots borrow free ones, and the
// mix passes a limiter before the device. Answers none, with the reason in `error`, when no sound
// device can be opened (no driver, no card, SDL's silent "dummy" driver).
std::unique_ptr<AudioBackend> OpenMixerAudioBackend(const MixerSettings& settings, std::string& error);

}  // namespace Engine
