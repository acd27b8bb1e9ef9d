/*
 * Builds clips by three routes, filled with silence, from given samples, or rendered on demand.
 * All three replace a non-positive frequency first, so length() has no zero to divide by. The
 * sample count is stored apart from the samples, so a deferred clip knows its length before
 * samples() renders it.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {

int CheckedFrequency(const std::string& name, int frequency) {
    if (frequency > 0) return frequency;
    Debug::LogError("AudioClip " + name + ": frequency " + std::to_string(frequency) +
                    " is not positive; using " + std::to_string(AudioClip::kDefaultFrequency));
    return AudioClip::kDefaultFrequency;
}

}  // namespace

// Members initialise in the order the header declares them, so _sampleCount reads _samples after
// it has been filled. Moving it above _samples there would break this.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _sampleCount(_samples.size()),
      _frequency(frequency) {}

// The count is rounded to the nearest sample: 0.5 s at 44100 Hz gives 22050.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length, int frequency) {
    frequency = CheckedFrequency(name, frequency);
    // A negative or NaN length is an empty clip.
    size_t count = length > 0 ? static_cast<size_t>(std::lround(static_cast<double>(length) * frequency)) : 0;
    // The constructor is private, which rules out std::make_shared here.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::vector<float>(count, 0.0f), frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int frequency) {
    frequency = CheckedFrequency(name, frequency);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), frequency));
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, size_t sampleCount,
                                               std::function<std::vector<float>()> render, int frequency) {
    frequency = CheckedFrequency(name, frequency);
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, frequency));
    clip->_sampleCount = sampleCount;
    clip->_render = std::move(render);
    return clip;
}

const std::vector<float>& AudioClip::samples() const {
    if (_render) {
        _samples = _render();
        // An empty _render marks the clip as rendered; it also frees whatever the function
        // captured.
        _render = nullptr;
        if (_samples.size() != _sampleCount) {
            Debug::LogError("AudioClip " + _name + ": rendered " + std::to_string(_samples.size()) +
                            " samples where " + std::to_string(_sampleCount) + " were announced");
            // Extra samples are cut and missing ones become silence, so the length already
            // reported stays true.
            _samples.resize(_sampleCount, 0.0f);
        }
    }
    return _samples;
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(_sampleCount) / _frequency);
}

}  // namespace Engine
