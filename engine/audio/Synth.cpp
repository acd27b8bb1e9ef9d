#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kPi = 3.14159265f;
// A clip that is not a loop fades over its last moments so a cut-off never clicks.
constexpr float kEndFade = 0.005f;

// The clip's own generator, so a clip sounds the same whatever the game's seed.
struct Noise {
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {
        if (state == 0) state = 1;
    }
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
    }
    uint32_t state;
};

// Two-pole state-variable low-pass (Butterworth damping), stable under fast cutoff changes.
struct LowPass {
    void Set(float cutoff, int rate) {
        float g =
            std::tan(kPi * std::min(cutoff, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate));
        const float k = 1.41421356f;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float Process(float v0) {
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return v2;
    }
    float a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
};

struct HighPass {
    void Set(float cutoff, int rate) {
        float rc = 1.0f / (2.0f * kPi * cutoff);
        float dt = 1.0f / static_cast<float>(rate);
        a = rc / (rc + dt);
    }
    float Process(float x) {
        y = a * (y + x - previous);
        previous = x;
        return y;
    }
    float a = 0, y = 0, previous = 0;
};

// Band-limited steps for the square and saw, so high notes do not alias into hiss.
float PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

float Oscillate(Waveform wave, double phase, double dt) {
    switch (wave) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Waveform::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt);
        case Waveform::Square: {
            float s = phase < 0.5 ? 1.0f : -1.0f;
            double half = phase + 0.5;
            if (half >= 1.0) half -= 1.0;
            return s + PolyBlep(phase, dt) - PolyBlep(half, dt);
        }
        case Waveform::Noise:
            return 0.0f;
    }
    return 0.0f;
}

// Smooth rise from 0 to 1 (no corner to click on).
float Ease(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// The level of a note `t` seconds in, for a note `length` seconds long.
float Envelope(const SynthLayer& l, float t, float length) {
    float level = 1.0f;
    if (l._attack > 0 && t < l._attack) {
        level = Ease(t / l._attack);
    } else if (l._decay > 0) {
        level = l._sustain + (1.0f - l._sustain) * std::exp(-(t - l._attack) / l._decay);
    }
    float left = length - t;
    if (l._release > 0 && left < l._release) level *= Ease(left / l._release);
    return level;
}

// One sounding of a layer: where, how long, at which pitch.
struct Note {
    const SynthLayer* layer;
    int64_t start;   // sample
    int64_t length;  // samples
    float frequency;
    float gain;
    uint32_t seed;
};

// Pitch, level and filter move at this many samples a step; the level ramps in between.
constexpr int kControlStep = 16;

float Tremolo(const SynthLayer& l, double rate, double t) {
    if (l._tremoloDepth <= 0) return 1.0f;
    return 1.0f - l._tremoloDepth * 0.5f * static_cast<float>(1.0 - std::cos(kTwoPi * rate * t));
}

double Vibrato(const SynthLayer& l, double rate, double t) {
    if (l._vibratoDepth <= 0) return 1.0;
    return std::exp2(l._vibratoDepth / 12.0 * std::sin(kTwoPi * rate * t));
}

// Adds a note into `out`, which holds every sample the note reaches.
void RenderNote(const Note& n, std::vector<float>& out, int rate) {
    const SynthLayer& l = *n.layer;
    const float seconds = static_cast<float>(n.length) / static_cast<float>(rate);
    const double sweep =
        l._endFrequency > 0 && l._frequency > 0 ? std::log(l._endFrequency / l._frequency) : 0.0;
    const double filterSweep =
        l._endLowPass > 0 && l._lowPass > 0 ? std::log(l._endLowPass / l._lowPass) : 0.0;
    const int64_t end = std::min<int64_t>(n.length, static_cast<int64_t>(out.size()) - n.start);
    auto level = [&](int64_t i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        return n.gain * Envelope(l, t, seconds) * Tremolo(l, l._tremoloRate, t);
    };
    LowPass low;
    HighPass high;
    if (l._highPass > 0) high.Set(l._highPass, rate);
    Noise noise(n.seed);
    double phase = 0;
    float levelAtStart = level(0);
    for (int64_t block = 0; block < end; block += kControlStep) {
        const int64_t blockEnd = std::min<int64_t>(block + kControlStep, n.length);
        const double t = static_cast<double>(block) / rate;
        const double progress = seconds > 0 ? t / seconds : 0.0;
        if (l._lowPass > 0 && (block == 0 || filterSweep != 0))
            low.Set(static_cast<float>(l._lowPass * std::exp(filterSweep * progress)), rate);
        const double dt = n.frequency * std::exp(sweep * progress) * Vibrato(l, l._vibratoRate, t) / rate;
        const float levelAtEnd = level(blockEnd);
        const float slope = (levelAtEnd - levelAtStart) / static_cast<float>(blockEnd - block);
        for (int64_t i = block; i < std::min(blockEnd, end); ++i) {
            float sample;
            if (l._wave == Waveform::Noise) {
                sample = noise.Next();
            } else {
                sample = Oscillate(l._wave, phase, dt);
                phase += dt;
                phase -= std::floor(phase);
            }
            if (l._lowPass > 0) sample = low.Process(sample);
            if (l._highPass > 0) sample = high.Process(sample);
            out[static_cast<size_t>(n.start + i)] +=
                sample * (levelAtStart + slope * static_cast<float>(i - block));
        }
        levelAtStart = levelAtEnd;
    }
}

// A whole-clip layer of a loop: one period of an endless tone or noise. Its rates are rounded to
// whole cycles of the loop, and the filters first run over the end of the period, so the last
// sample leads into the first.
void RenderPeriodic(const SynthLayer& l, uint32_t seed, std::vector<float>& out, int64_t period, int rate) {
    const double seconds = static_cast<double>(period) / rate;
    auto whole = [&](double hz) { return hz > 0 ? std::max(1.0, std::round(hz * seconds)) / seconds : 0.0; };
    const double f = whole(l._frequency);
    const double vibrato = whole(l._vibratoRate);
    const double tremolo = whole(l._tremoloRate);
    auto cyclesAt = [&](int64_t k) { return f * Vibrato(l, vibrato, static_cast<double>(k) / rate) / rate; };
    // Vibrato bends the cycles a period holds; stretch them back to a whole number.
    double stretch = 1;
    if (l._wave != Waveform::Noise && l._vibratoDepth > 0) {
        double cycles = 0;
        for (int64_t k = 0; k < period; k += kControlStep)
            cycles += cyclesAt(k) * static_cast<double>(std::min<int64_t>(kControlStep, period - k));
        stretch = std::max(1.0, std::round(cycles)) / cycles;
    }
    std::vector<float> noise;
    if (l._wave == Waveform::Noise) {
        Noise gen(seed);
        noise.resize(static_cast<size_t>(period));
        for (float& v : noise) v = gen.Next();
    }
    LowPass low;
    HighPass high;
    if (l._lowPass > 0) low.Set(l._lowPass, rate);
    if (l._highPass > 0) high.Set(l._highPass, rate);
    // A filter forgets its start within a few time constants; a quarter second is plenty.
    const bool filtered = l._lowPass > 0 || l._highPass > 0;
    const int64_t warm = filtered ? std::min<int64_t>(period, static_cast<int64_t>(0.25 * rate)) : 0;
    double phase = 0;
    for (int64_t block = period - warm; block < 2 * period; block += kControlStep) {
        const int64_t blockEnd = std::min<int64_t>(block + kControlStep, 2 * period);
        const int64_t k0 = block % period;
        const double dt = cyclesAt(k0) * stretch;
        const float levelAtStart = l._gain * Tremolo(l, tremolo, static_cast<double>(k0) / rate);
        const float levelAtEnd =
            l._gain * Tremolo(l, tremolo, static_cast<double>(k0 + (blockEnd - block)) / rate);
        const float slope = (levelAtEnd - levelAtStart) / static_cast<float>(blockEnd - block);
        for (int64_t i = block; i < blockEnd; ++i) {
            const int64_t k = i % period;
            float sample;
            if (l._wave == Waveform::Noise) {
                sample = noise[static_cast<size_t>(k)];
            } else {
                sample = Oscillate(l._wave, phase, dt);
                phase += dt;
                phase -= std::floor(phase);
            }
            if (l._lowPass > 0) sample = low.Process(sample);
            if (l._highPass > 0) sample = high.Process(sample);
            if (i >= period)
                out[static_cast<size_t>(k)] +=
                    sample * (levelAtStart + slope * static_cast<float>(i - block));
        }
    }
}

float MidiToHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

// Semitones above the key of a scale degree; degrees past the scale go up an octave.
int Semitones(const std::vector<int>& scale, int degree) {
    int n = static_cast<int>(scale.size());
    int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    return scale[static_cast<size_t>(degree - octave * n)] + 12 * octave;
}

int64_t Samples(double seconds, int rate) {
    return static_cast<int64_t>(std::llround(seconds * rate));
}

void AddMusicNotes(const SynthMusic& m, uint32_t seed, int rate, int64_t period, std::vector<Note>& notes) {
    const int beats = m._bars * m._beatsPerBar;
    const double beat = static_cast<double>(period) / beats;
    const double bar = beat * m._beatsPerBar;
    Noise pick(seed ^ 0x5bd1e995u);
    auto note = [&](const SynthLayer& layer, double start, double length, int midi, float gain) {
        int64_t release = Samples(layer._release, rate);
        notes.push_back({&layer, static_cast<int64_t>(start), static_cast<int64_t>(length) + release,
                         MidiToHz(static_cast<float>(midi)), gain * layer._gain,
                         static_cast<uint32_t>(notes.size()) + seed});
    };
    int lead = 7;  // degree: an octave above the chord root
    for (int b = 0; b < m._bars; ++b) {
        int root = m._chords[static_cast<size_t>(b) % m._chords.size()];
        double barStart = b * bar;
        // Chords on the upper degrees drop an octave, so the pad stays in one register under the lead.
        const int padOctave = root >= 4 ? -12 : 0;
        for (int tone = 0; tone < 3; ++tone)
            note(m._pad, barStart, bar, m._key + padOctave + Semitones(m._scale, root + 2 * tone),
                 1.0f / 3.0f);
        for (int i = 0; i < m._beatsPerBar; ++i) {
            // Root on the strong beats, the fifth between.
            int degree = root + (i % 2 == 1 ? 4 : 0);
            note(m._bass, barStart + i * beat, beat * 0.9,
                 m._key - 12 + Semitones(m._scale, degree) - 12 * (degree >= 7), i == 0 ? 1.0f : 0.8f);
        }
        const int steps = m._beatsPerBar * m._leadSteps;
        const double step = beat / m._leadSteps;
        for (int s = 0; s < steps; ++s) {
            bool downbeat = s % m._leadSteps == 0;
            float roll = 0.5f * (pick.Next() + 1.0f);
            if (roll > m._leadDensity && s != 0) continue;
            int move = static_cast<int>(std::floor((pick.Next() + 1.0f) * 2.5f)) - 2;  // -2..2
            lead = std::clamp(lead + move, root + 4, root + 11);
            if (downbeat) {
                // Land on a chord tone: the nearest of root, third and fifth in that octave.
                int rel = ((lead - root) % 7 + 7) % 7;
                int snap = rel <= 1 ? 0 : rel <= 3 ? 2 : rel <= 5 ? 4 : 7;
                lead = lead - rel + snap;
            }
            // Now and then a note is held into the next step, which loosens the rhythm.
            double length =
                step * (s + 1 < steps && 0.5f * (pick.Next() + 1.0f) > m._leadDensity ? 1.9 : 0.9);
            note(m._lead, barStart + s * step, length, m._key + Semitones(m._scale, lead),
                 downbeat ? 1.0f : 0.75f);
        }
    }
}

}  // namespace

namespace {
int64_t ClipSamples(const SynthClip& d, int rate) {
    double seconds = d._length;
    if (d._music._bars > 0) seconds = d._music._bars * d._music._beatsPerBar * 60.0 / d._music._tempo;
    return std::max<int64_t>(1, Samples(seconds, rate));
}
}  // namespace

std::shared_ptr<AudioClip> Synthesize(const SynthClip& d, int rate) {
    const bool music = d._music._bars > 0;
    const int64_t length = ClipSamples(d, rate);
    const uint32_t seed = static_cast<uint32_t>(d._seed);

    std::vector<const SynthLayer*> periodic;
    std::vector<Note> notes;
    for (size_t i = 0; i < d._layers.size(); ++i) {
        const SynthLayer& l = d._layers[i];
        uint32_t layerSeed = seed * 31u + static_cast<uint32_t>(i) * 7919u;
        if (d._loop && l._duration == 0 && l._start == 0) {
            periodic.push_back(&l);
            continue;
        }
        for (int r = 0; r < l._repeat; ++r) {
            int64_t start = Samples(l._start + r * l._repeatEvery, rate);
            int64_t span = l._duration > 0 ? Samples(l._duration, rate) : length - start;
            if (span <= 0) continue;
            notes.push_back({&l, start, span, l._frequency * std::pow(l._repeatPitch, static_cast<float>(r)),
                             l._gain, layerSeed + static_cast<uint32_t>(r)});
        }
    }
    if (music) AddMusicNotes(d._music, seed, rate, length, notes);

    // Room for the sounds that run past the end: a loop folds them back into its start.
    int64_t end = length;
    if (d._loop)
        for (const Note& n : notes) end = std::max(end, n.start + n.length);
    std::vector<float> buffer(static_cast<size_t>(end), 0.0f);
    for (const Note& n : notes) RenderNote(n, buffer, rate);
    std::vector<float> samples(buffer.begin(), buffer.begin() + length);
    for (int64_t i = length; i < end; ++i)
        samples[static_cast<size_t>(i % length)] += buffer[static_cast<size_t>(i)];
    for (size_t i = 0; i < periodic.size(); ++i)
        RenderPeriodic(*periodic[i], seed * 31u + static_cast<uint32_t>(i) * 104729u + 17u, samples, length,
                       rate);

    if (!d._loop) {
        int64_t fade = std::min<int64_t>(length, Samples(kEndFade, rate));
        for (int64_t i = 0; i < fade; ++i)
            samples[static_cast<size_t>(length - 1 - i)] *=
                Ease(static_cast<float>(i) / static_cast<float>(fade));
    }
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    if (peak > 0) {
        float scale = d._peak / peak;
        for (float& v : samples) v = std::clamp(v * scale, -1.0f, 1.0f);
    }
    return AudioClip::FromSamples(d._name, std::move(samples), rate);
}

std::shared_ptr<AudioClip> SynthesizeWhenHeard(const SynthClip& clip, int rate) {
    return AudioClip::Deferred(
        clip._name, static_cast<size_t>(ClipSamples(clip, rate)),
        [clip, rate] { return Synthesize(clip, rate)->samples(); }, rate);
}

SynthClip SteppedClip(const SynthClip& clip, int k) {
    SynthClip stepped = clip;
    stepped._name = clip._name + "+" + std::to_string(k);
    stepped._steps = 0;
    const float ratio = std::pow(2.0f, static_cast<float>(k) * clip._stepSemitones / 12.0f);
    for (SynthLayer& layer : stepped._layers) {
        layer._frequency *= ratio;
        layer._endFrequency *= ratio;
    }
    return stepped;
}

}  // namespace Engine
