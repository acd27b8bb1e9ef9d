#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"

namespace Engine {

class AudioClip;

enum class Waveform : int32_t { Sine, Triangle, Square, Saw, Noise };

inline constexpr std::array<EnumName<Waveform>, 5> kWaveformNames = {{
    {"Sine", Waveform::Sine},
    {"Triangle", Waveform::Triangle},
    {"Square", Waveform::Square},
    {"Saw", Waveform::Saw},
    {"Noise", Waveform::Noise},
}};
inline std::span<const EnumName<Waveform>> EnumNames(Waveform) {
    return kWaveformNames;
}

// One voice of a synthesised clip: an oscillator or noise through an envelope and a filter.
// Times are seconds, frequencies Hz, gains linear.
struct SynthLayer {
    Waveform _wave{};
    float _frequency = 440;
    // The pitch glides exponentially to this over the layer's length; 0 keeps it.
    float _endFrequency = 0;
    float _start = 0;
    // 0: the whole clip (in a loop, the layer then repeats seamlessly).
    float _duration = 0;
    float _gain = 1;
    float _attack = 0.005f;
    // Time constant of the fall from the peak towards _sustain; 0 holds the peak.
    float _decay = 0;
    float _sustain = 1;
    // Fade at the end of the layer.
    float _release = 0.01f;
    // Filters; 0 leaves them out. The low-pass glides to _endLowPass when that is set.
    float _lowPass = 0;
    float _endLowPass = 0;
    float _highPass = 0;
    // Pitch wobble in semitones and amplitude wobble as a share of the gain.
    float _vibratoRate = 0;
    float _vibratoDepth = 0;
    float _tremoloRate = 0;
    float _tremoloDepth = 0;
    // The layer sounds _repeat times, _repeatEvery seconds apart, each time _repeatPitch higher.
    int _repeat = 1;
    float _repeatEvery = 0;
    float _repeatPitch = 1;

    template <typename V>
    void Fields(V& v) {
        v("_wave", _wave);
        v.Optional("_frequency", _frequency, 1, 20000);
        v.Optional("_endFrequency", _endFrequency, 0, 20000);
        v.Optional("_start", _start, 0, 60);
        v.Optional("_duration", _duration, 0, 60);
        v.Optional("_gain", _gain, 0, 4);
        v.Optional("_attack", _attack, 0, 10);
        v.Optional("_decay", _decay, 0, 60);
        v.Optional("_sustain", _sustain, 0, 1);
        v.Optional("_release", _release, 0, 10);
        v.Optional("_lowPass", _lowPass, 0, 20000);
        v.Optional("_endLowPass", _endLowPass, 0, 20000);
        v.Optional("_highPass", _highPass, 0, 20000);
        v.Optional("_vibratoRate", _vibratoRate, 0, 50);
        v.Optional("_vibratoDepth", _vibratoDepth, 0, 12);
        v.Optional("_tremoloRate", _tremoloRate, 0, 50);
        v.Optional("_tremoloDepth", _tremoloDepth, 0, 1);
        v.Optional("_repeat", _repeat, 1, 64);
        v.Optional("_repeatEvery", _repeatEvery, 0, 10);
        v.Optional("_repeatPitch", _repeatPitch, 0.25f, 4);
        v.Check(_duration == 0 || _attack + _release <= _duration + 1e-4f, "_release",
                "_attack and _release must fit in _duration");
    }
};

// A loop of a few bars made up from a chord progression: a pad holds each bar's chord, the bass
// plays its root on the beats and a lead walks over the chord tones, all picked by the seed.
// The instruments are layers whose pitch and timing the music sets.
struct SynthMusic {
    int _bars = 0;  // 0: no music
    float _tempo = 0;
    int _beatsPerBar = 4;
    int _key = 0;  // MIDI note of the scale's root
    // Semitones of the scale above the key.
    std::vector<int> _scale;
    // Scale degree (0-based) of each bar's chord root; the list repeats.
    std::vector<int> _chords;
    // Lead notes per beat, and the share of them that sound.
    int _leadSteps = 2;
    float _leadDensity = 0.7f;
    SynthLayer _pad, _bass, _lead;

    template <typename V>
    void Fields(V& v) {
        v("_bars", _bars, 1, 64);
        v("_tempo", _tempo, 30, 300);
        v.Optional("_beatsPerBar", _beatsPerBar, 1, 16);
        v("_key", _key, 24, 96);
        v("_scale", _scale);
        v("_chords", _chords);
        v.Optional("_leadSteps", _leadSteps, 1, 8);
        v.Optional("_leadDensity", _leadDensity, 0, 1);
        v("_pad", _pad);
        v("_bass", _bass);
        v("_lead", _lead);
        v.Check(!_scale.empty(), "_scale", "must list at least one step");
        v.Check(!_chords.empty(), "_chords", "must list at least one chord");
    }
};

// How to make one clip. A loop clip is rendered as one period of an endless signal: sounds that
// run past the end come back in at the start, oscillators of whole-clip layers complete their
// cycles and noise is periodic, so the seam does not click. Other clips fade their last moments.
struct SynthClip {
    std::string _name;
    float _length = 0;  // seconds; a music clip takes its bars' length
    bool _loop = false;
    // The finished clip is scaled so its loudest sample is this.
    float _peak = 0.8f;
    int _seed = 1;
    std::vector<SynthLayer> _layers;
    SynthMusic _music;
    // Copies a step higher each, named "<name>+1" up to "<name>+<_steps>": a chime that climbs.
    int _steps = 0;
    float _stepSemitones = 1;

    template <typename V>
    void Fields(V& v) {
        v("_name", _name);
        v.Optional("_length", _length, 0, 60);
        v.Optional("_loop", _loop);
        v.Optional("_peak", _peak, 0.01f, 1);
        v.Optional("_seed", _seed, 0, 1 << 30);
        v.Optional("_layers", _layers);
        v.Optional("_music", _music);
        v.Optional("_steps", _steps, 0, 24);
        v.Optional("_stepSemitones", _stepSemitones, -12, 12);
        v.Check(_length > 0 || _music._bars > 0, "_length", "must be above 0 (or the clip needs _music)");
        v.Check(!_layers.empty() || _music._bars > 0, "_layers", "a clip needs layers or _music");
    }
};

// The clip's k-th step: every layer's pitches raised by k * _stepSemitones, named "<name>+k".
SynthClip SteppedClip(const SynthClip& clip, int k);

// Renders the clip; the same description always gives the same samples, all within [-1, 1].
std::shared_ptr<AudioClip> Synthesize(const SynthClip& clip, int frequency = 44100);
// The same clip, rendered when it is first heard (or written).
std::shared_ptr<AudioClip> SynthesizeWhenHeard(const SynthClip& clip, int frequency = 44100);

}  // namespace Engine
