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

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : _name(std::move(name)), _samples(std::move(samples)), _frequency(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length, int frequency) {
    frequency = CheckedFrequency(name, frequency);
    // A negative or NaN length is an empty clip.
    size_t count = length > 0 ? static_cast<size_t>(std::lround(static_cast<double>(length) * frequency)) : 0;
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::vector<float>(count, 0.0f), frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int frequency) {
    frequency = CheckedFrequency(name, frequency);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), frequency));
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(_samples.size()) / _frequency);
}

}  // namespace Engine
