#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound in memory: mono float samples in [-1, 1] at a sample rate. Clips are shared assets that
// never change once made: sources and backends hold them by shared_ptr.
class AudioClip {
public:
    static constexpr int kDefaultFrequency = 44100;

    // `length` seconds of silence.
    static std::shared_ptr<AudioClip> Create(std::string name, float length,
                                             int frequency = kDefaultFrequency);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int frequency = kDefaultFrequency);
    // Made on first use: `render` runs once, when the samples are first asked for, and must answer
    // `sampleCount` of them. A catalogue of clips costs nothing until one is heard.
    static std::shared_ptr<AudioClip> Deferred(std::string name, size_t sampleCount,
                                               std::function<std::vector<float>()> render,
                                               int frequency = kDefaultFrequency);

    const std::string& name() const { return _name; }
    // Seconds: the sample count over the frequency.
    float length() const;
    // Samples a second.
    int frequency() const { return _frequency; }
    int sampleCount() const { return static_cast<int>(_sampleCount); }
    const std::vector<float>& samples() const;

private:
    AudioClip(std::string name, std::vector<float> samples, int frequency);

    std::string _name;
    mutable std::vector<float> _samples;
    mutable std::function<std::vector<float>()> _render;
    size_t _sampleCount;
    int _frequency;
};

}  // namespace Engine
