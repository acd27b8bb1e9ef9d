/*
 * Renders clips from layer descriptions and measures their samples: the same input gives the same
 * output, peaks land on the requested level, one-shots begin and end near zero, and loops join
 * without a jump. Other tests feed raw buffers to a limiter, step a volume tween through world
 * frames, and play clips through the mixer into a file that is read back as floats. The helpers
 * build descriptions or reduce a clip to a number or two, so the checks compare measurements
 * instead of stored waveforms. The mixer tests steer SDL through environment variables, which must
 * be set before the backend opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

// Fields not set here keep the defaults of SynthLayer, and tests override single ones afterwards.
// Noise layers and the three music parts are given a frequency of 0.
SynthLayer Layer(Waveform wave, float frequency, float gain = 1) {
    SynthLayer l;
    l._wave = wave;
    l._frequency = frequency;
    l._gain = gain;
    return l;
}

// Takes the layers by value, so a test can list the same layer twice or go on using it after the
// call.
SynthClip Clip(std::string name, float length, std::vector<SynthLayer> layers, bool loop = false) {
    SynthClip c;
    c._name = std::move(name);
    c._length = length;
    c._loop = loop;
    c._layers = std::move(layers);
    return c;
}

// Leaves _length alone, because the duration follows from bars and tempo: 2 bars of 4 beats at 120
// per minute is 8 times 0.5 s, or 4 s.
SynthClip Music() {
    SynthClip c;
    c._name = "tune";
    c._loop = true;
    c._music._bars = 2;
    c._music._tempo = 120;
    // A minor key: its root and scale, and the chords of a short progression.
    c._music._key = 45;
    c._music._scale = {0, 2, 3, 5, 7, 8, 10};
    c._music._chords = {0, 3, 4};
    c._music._pad = Layer(Waveform::Saw, 0, 0.5f);
    c._music._pad._attack = 0.2f;
    c._music._pad._release = 0.4f;
    c._music._bass = Layer(Waveform::Triangle, 0);
    c._music._lead = Layer(Waveform::Square, 0, 0.3f);
    return c;
}

// Takes absolute values, so a negative swing counts as much as a positive one. An empty clip gives
// 0.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float v : clip.samples()) peak = std::max(peak, std::fabs(v));
    return peak;
}

// The largest step between neighbouring samples inside the clip, and the step across its loop seam.
struct Steps {
    float inside = 0, seam = 0;
};
// Needs at least one sample, since front and back are read unconditionally. For samples 0, 0.3,
// 0.1 the largest inside step is 0.3 and the seam step is 0.1.
Steps StepsOf(const AudioClip& clip) {
    const auto& s = clip.samples();
    Steps steps;
    for (size_t i = 1; i < s.size(); ++i) steps.inside = std::max(steps.inside, std::fabs(s[i] - s[i - 1]));
    steps.seam = std::fabs(s.front() - s.back());
    return steps;
}

}  // namespace

TEST(SynthTest, TheSameDescriptionGivesTheSameSamplesAndTheSeedChangesNoise) {
    SynthClip noisy = Clip("hiss", 0.3f, {Layer(Waveform::Noise, 0)});
    noisy._layers[0]._lowPass = 2000;
    EXPECT_EQ(Synthesize(noisy)->samples(), Synthesize(noisy)->samples());
    EXPECT_EQ(Synthesize(Music())->samples(), Synthesize(Music())->samples());
    // Copied after the low-pass is set, so the seed is the only difference between the two
    // descriptions.
    SynthClip other = noisy;
    other._seed = 2;
    EXPECT_NE(Synthesize(noisy)->samples(), Synthesize(other)->samples());
}

TEST(SynthTest, ClipsStayWithinRangeAtTheirPeakAndOneShotsStartAndEndSilent) {
    // Two of these at gain 4, stacked with a saw at gain 4, add up far beyond full scale, so the
    // peak check depends on the sum being scaled down.
    SynthLayer sweep = Layer(Waveform::Square, 200, 4);
    sweep._endFrequency = 4000;
    SynthLayer chirp = Layer(Waveform::Sine, 2000);
    chirp._duration = 0.05f;
    chirp._repeat = 4;
    // The spacing is 0.01 s longer than each chirp's duration, and the whole series fits inside
    // the 0.4 s clip.
    chirp._repeatEvery = 0.06f;
    chirp._repeatPitch = 1.2f;
    SynthLayer filtered = Layer(Waveform::Noise, 0, 3);
    filtered._lowPass = 8000;
    filtered._endLowPass = 100;
    filtered._highPass = 50;
    // A note that would still sound when the clip ends.
    SynthLayer cut = Layer(Waveform::Saw, 330);
    // With no attack or release the layer has no ramps of its own, so the silent first and last
    // samples must come from the synthesizer.
    cut._attack = 0;
    cut._release = 0;
    struct Case {
        const char* what;
        SynthClip clip;
    };
    const Case cases[] = {
        {"loud stacked layers", Clip("stack", 0.4f, {sweep, sweep, Layer(Waveform::Saw, 97, 4)})},
        {"repeated chirps", Clip("chirps", 0.4f, {chirp})},
        {"filter glide", Clip("glide", 0.4f, {filtered})},
        {"cut off at the end", Clip("cut", 0.2f, {cut})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = Synthesize(c.clip);
        EXPECT_NEAR(clip->length(), c.clip._length, 1e-4f);
        // Compares for closeness, not just an upper bound: a result that is too quiet fails as
        // well as one that is too loud.
        EXPECT_NEAR(Peak(*clip), c.clip._peak, 1e-4f);
        EXPECT_LT(std::fabs(clip->samples().front()), 1e-3f);
        EXPECT_LT(std::fabs(clip->samples().back()), 1e-3f) << "a cut-off would click";
    }
    auto music = Synthesize(Music());
    EXPECT_NEAR(music->length(), 4.0f, 1e-4f) << "two bars of four beats at 120 per minute";
    EXPECT_LE(Peak(*music), 1.0f);
}

TEST(SynthTest, LoopsRunOnAcrossTheirSeam) {
    // 441.7 Hz does not fit whole cycles into the loop; noise and its filter must wrap too.
    SynthLayer tone = Layer(Waveform::Saw, 441.7f);
    tone._lowPass = 3000;
    // Neither modulation completes whole cycles in the 1 s loop (5.3 for this vibrato, 0.7 for the
    // tremolo below), so they must be made to join at the seam as well.
    tone._vibratoRate = 5.3f;
    tone._vibratoDepth = 0.3f;
    SynthLayer wind = Layer(Waveform::Noise, 0);
    wind._lowPass = 400;
    wind._tremoloRate = 0.7f;
    wind._tremoloDepth = 0.5f;
    struct Case {
        const char* what;
        SynthClip clip;
    };
    const Case cases[] = {
        {"tone", Clip("hum", 1.0f, {tone}, true)},
        {"filtered noise", Clip("wind", 1.0f, {wind}, true)},
        {"music with tails past the end", Music()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Steps steps = StepsOf(*Synthesize(c.clip));
        // The limit is the clip's own largest step, because a saw jumps legitimately in every
        // cycle and a fixed bound would not suit both it and soft noise.
        EXPECT_LE(steps.seam, steps.inside) << "the seam jumps further than any step inside the loop";
        // Rules out a silent clip, which would pass the seam check with 0 against 0.
        EXPECT_GT(steps.inside, 0.0f);
    }
}

TEST(LimiterTest, QuietMixesPassAndLoudOnesStayUnderTheThreshold) {
    struct Case {
        const char* what;
        float amplitude;
        // The amplitude times the headroom, held at the threshold: 0.5 gives 0.25, 1.7 gives 0.85,
        // and 12 would give 6 but is held at 0.9.
        float expectedPeak;
    };
    // Headroom 0.5, threshold 0.9.
    const Case cases[] = {
        {"quiet passes, scaled by the headroom", 0.5f, 0.25f},
        {"just under the threshold", 1.7f, 0.85f},
        {"a pile of sounds far above 1", 12.0f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so gain reduction left from one amplitude cannot affect the
        // next.
        Limiter limiter(0.5f, 0.9f, 0.1f, 44100);
        std::vector<float> stereo(2 * 4410);
        // Dividing the index by 2 gives both channels of a frame the same value. At 0.07 radians a
        // frame a cycle takes about 90 frames, so the 4410 frames hold some 49 cycles and come
        // very near the full amplitude.
        for (size_t i = 0; i < stereo.size(); ++i)
            stereo[i] = c.amplitude * std::sin(static_cast<float>(i / 2) * 0.07f);
        // The count is in frames, not floats: 8820 floats are 4410 stereo frames. The buffer is
        // changed in place.
        limiter.Process(stereo.data(), static_cast<int>(stereo.size() / 2), 2);
        float peak = 0;
        for (float v : stereo) peak = std::max(peak, std::fabs(v));
        EXPECT_NEAR(peak, c.expectedPeak, 0.01f);
    }
    Limiter limiter(1, 0.9f, 0.1f, 44100);
    // Two stereo frames, the first with one bad channel. Headroom 1 leaves the second frame's 0.2
    // as it is, which shows that the NaN does not linger in the limiter's state.
    float broken[4] = {NAN, 0.5f, 0.2f, 0.2f};
    limiter.Process(broken, 2, 2);
    EXPECT_EQ(broken[0], 0.0f);
    EXPECT_EQ(broken[1], 0.0f) << "the whole frame is silenced";
    EXPECT_FLOAT_EQ(broken[2], 0.2f);
}

TEST(AudioTweensTest, FadeMovesTheVolumeTargetsTheSourceAndOutlivesIt) {
    World world;
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->setVolume(1);
    Tween fade = AudioTweens::Fade(source, 0.2f, 0.5f).SetEase(Ease::Linear);
    // Fifteen frames of 1/60 s are half of the 0.5 s fade, so the linear value is 1 - 0.8 * 0.5 =
    // 0.6. One frame moves it by about 0.027, so the tolerance allows for a frame's offset.
    for (int i = 0; i < 15; ++i) world.RunFrame();
    EXPECT_NEAR(source->volume(), 0.6f, 0.05f) << "half way";
    EXPECT_EQ(fade.Target(), source);
    for (int i = 0; i < 30; ++i) world.RunFrame();
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);

    // This fade lasts a second, so it is still pending when its target is destroyed on the next
    // line.
    AudioTweens::Fade(source, 1, 1);
    Object::DestroyImmediate(source->gameObject());
    world.RunFrame();  // must not touch the destroyed source
}

// The real mixer with SDL's file-writing "disk" driver: what a sound card would get.
TEST(MixerTest, ManySoundsAtOnceReachTheDeviceWithoutClipping) {
    // The random suffix keeps test runs on one machine from writing to the same file.
    std::string file =
        (std::filesystem::temp_directory_path() / ("vantora-mix-" + std::to_string(std::random_device{}())))
            .string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    MixerSettings settings;
    settings._channels = 32;
    settings._headroom = 0.8f;
    settings._limiterThreshold = 0.75f;
    settings._limiterRelease = 0.1f;
    std::string error;
    auto backend = OpenMixerAudioBackend(settings, error);
    // Cleared as soon as the open has returned and before the skip, so later tests do not inherit
    // the disk driver on either path.
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    if (!backend) GTEST_SKIP() << "SDL has no disk driver here: " << error;

    auto loud = Synthesize(Clip("loud", 0.5f, {Layer(Waveform::Square, 220)}));
    for (AudioBackend::Voice v = 1; v <= 12; ++v) backend->Play(v, loud, false, 1.0f);
    backend->PlayOneShot(1, loud, 1.0f, 1.0f);
    // Gives the device time to pull audio. The wait is shorter than the 0.5 s clips.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The backend is closed before the file is read, so the device is no longer writing to it.
    backend.reset();

    std::vector<float> samples;
    std::ifstream in(file, std::ios::binary);
    // Reads the file as raw native floats, with no header, and stops when fewer than four bytes
    // remain.
    for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
    std::filesystem::remove(file);
    ASSERT_GT(samples.size(), 4410u) << "the device took a tenth of a second at least";
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    // A silent file would satisfy the limit below, so this lower bound is needed to give it
    // meaning.
    EXPECT_GT(peak, 0.5f) << "the sounds are heard";
    EXPECT_LE(peak, settings._limiterThreshold + 1e-3f) << "thirteen full-scale squares, limited";
}

TEST(MixerTest, NoDriverAnswersNoneWithTheReason) {
    // An unknown driver name makes the open fail even on a machine with working sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    auto backend = OpenMixerAudioBackend(MixerSettings{}, error);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(error.find("audio driver"), std::string::npos) << error;
}
