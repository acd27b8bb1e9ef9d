/*
 * Plays voices on a fixed set of mixer channels. Play and PlayOneShot turn the clip into a cached
 * device-format chunk, claim a quiet channel and start it there. _owners records which voice
 * claimed each channel last, and the channel numbers a voice remembers count only while _owners
 * agrees, since a finished sound's channel may pass to another voice. The device thread mixes the
 * channels and hands the sum to PostMix for limiting; the other methods work on the voice and
 * chunk tables.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr int kRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;
// A stopped sound fades this fast instead of being cut, which would click.
constexpr int kStopFadeMs = 8;

// A clip in the device's format: interleaved stereo floats.
struct Chunk {
    // Weak, so the cache does not keep a clip alive; it also tells a living clip from a new one at
    // the same address.
    std::weak_ptr<AudioClip> clip;
    std::vector<float> samples;
    // Points into `samples` without owning them, so the vector must not be resized or freed while
    // the chunk is in use.
    Mix_Chunk* chunk = nullptr;
};

struct OneShot {
    int channel;
    // Kept so that SetVolume can apply a new voice volume to a one-shot already sounding.
    float scale;
};

struct VoiceState {
    int channel = -1;
    std::vector<OneShot> oneShots;
    float volume = 1;
    bool paused = false;
};

class MixerAudioBackend final : public AudioBackend {
public:
    MixerAudioBackend(const MixerSettings& settings)
        : _limiter(settings._headroom, settings._limiterThreshold, settings._limiterRelease, kRate),
          _owners(static_cast<size_t>(settings._channels), 0) {
        Mix_AllocateChannels(settings._channels);
        Mix_SetPostMix(&MixerAudioBackend::PostMix, this);
    }

    ~MixerAudioBackend() override {
        // Order matters: sounds stop before their chunks are freed, and the callback is unhooked
        // while the limiter it uses still exists. The device and the audio subsystem, opened by
        // OpenMixerAudioBackend, close last.
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        for (auto& [key, c] : _chunks) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override {
        VoiceState& v = _voices[voice];
        // A sounding old clip fades out on its own channel while the new one starts on another.
        if (OwnedChannel(voice, v.channel) >= 0) Release(v.channel, v.paused);
        // Cleared up front, so an early return below leaves the voice with no clip channel rather
        // than a stale one.
        v.channel = -1;
        v.volume = volume;
        v.paused = false;
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return;
        int channel = FreeChannel(voice);
        if (channel < 0) return;
        // A channel keeps the volume of its last user, so it is set before the sound starts.
        Mix_Volume(channel, ToMix(volume));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            // Gives back the channel that FreeChannel had already claimed.
            _owners[static_cast<size_t>(channel)] = 0;
            return;
        }
        v.channel = channel;
    }

    void PlayOneShot(Voice voice, const std::shared_ptr<AudioClip>& clip, float volume,
                     float volumeScale) override {
        VoiceState& v = _voices[voice];
        // Drops one-shots whose channel has gone to another voice, so the list does not grow with
        // each of them.
        std::erase_if(v.oneShots, [&](const OneShot& s) { return OwnedChannel(voice, s.channel) < 0; });
        v.volume = volume;
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return;
        int channel = FreeChannel(voice);
        if (channel < 0) return;
        Mix_Volume(channel, ToMix(volume * volumeScale));
        if (Mix_PlayChannel(channel, chunk, 0) < 0) {
            _owners[static_cast<size_t>(channel)] = 0;
            return;
        }
        v.oneShots.push_back({channel, volumeScale});
    }

    void Pause(Voice voice) override {
        ForChannels(voice, [](int channel, float) { Mix_Pause(channel); });
        if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = true;
    }

    void UnPause(Voice voice) override {
        ForChannels(voice, [](int channel, float) { Mix_Resume(channel); });
        if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = false;
    }

    void Stop(Voice voice) override {
        auto it = _voices.find(voice);
        if (it == _voices.end()) return;
        bool paused = it->second.paused;
        ForChannels(voice, [&](int channel, float) { Release(channel, paused); });
        // Erased last, because ForChannels looks the voice up to find its channels.
        _voices.erase(it);
    }

    void SetVolume(Voice voice, float volume) override {
        auto it = _voices.find(voice);
        if (it == _voices.end()) return;
        it->second.volume = volume;
        ForChannels(voice, [&](int channel, float scale) { Mix_Volume(channel, ToMix(volume * scale)); });
    }

    // The mixer cannot change the loop count of a sounding channel; sources set the flag before
    // they play, so the next play takes it.
    void SetLoop(Voice, bool) override {}

    void Preload(const std::shared_ptr<AudioClip>& clip) override { ChunkOf(clip); }

private:
    // Runs on the device's thread and touches nothing but the limiter, so it needs no lock against
    // the voice tables. A stereo float frame is 8 bytes: 8192 bytes are 1024 frames.
    static void PostMix(void* self, Uint8* stream, int bytes) {
        auto* backend = static_cast<MixerAudioBackend*>(self);
        backend->_limiter.Process(reinterpret_cast<float*>(stream),
                                  bytes / static_cast<int>(sizeof(float) * kDeviceChannels), kDeviceChannels);
    }

    // Maps [0, 1] to the mixer's 0 to 128: 0.25 gives 32.
    static int ToMix(float volume) {
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // The channel, if it still belongs to the voice.
    int OwnedChannel(Voice voice, int channel) const {
        return channel >= 0 && _owners[static_cast<size_t>(channel)] == voice ? channel : -1;
    }

    // Calls f(channel, scale) for the clip, whose scale is 1, and for each one-shot, passing over
    // channels the voice has lost.
    template <typename F>
    void ForChannels(Voice voice, F f) {
        auto it = _voices.find(voice);
        if (it == _voices.end()) return;
        VoiceState& v = it->second;
        if (OwnedChannel(voice, v.channel) >= 0) f(v.channel, 1.0f);
        for (const OneShot& s : v.oneShots)
            if (OwnedChannel(voice, s.channel) >= 0) f(s.channel, s.scale);
    }

    // Lets a channel go: a short fade, or at once when paused (nothing sounds to fade).
    void Release(int channel, bool paused) {
        // Disowned at once, so later calls for the voice leave the fading channel alone.
        _owners[static_cast<size_t>(channel)] = 0;
        if (paused)
            Mix_HaltChannel(channel);
        else
            Mix_FadeOutChannel(channel, kStopFadeMs);
    }

    // A channel that no voice holds and that has gone quiet; a voice whose clip ended loses it.
    int FreeChannel(Voice voice) {
        for (size_t i = 0; i < _owners.size(); ++i) {
            int channel = static_cast<int>(i);
            // Paused and fading channels still count as playing, so neither is taken. The old
            // owner is not consulted, which is how the channel of a finished sound comes back into
            // use.
            if (Mix_Playing(channel)) continue;
            _owners[i] = voice;
            return channel;
        }
        if (!_warnedFull) {
            Debug::LogWarning("Audio: all " + std::to_string(_owners.size()) +
                              " mixer channels are busy; further sounds are dropped until one ends");
            // One warning for the backend's lifetime, however many sounds are dropped.
            _warnedFull = true;
        }
        return -1;
    }

    Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip) {
        // Turning empty clips away here also keeps mono.size() - 1 below from wrapping round.
        if (!clip || clip->sampleCount() == 0) return nullptr;
        auto it = _chunks.find(clip.get());
        if (it != _chunks.end() && it->second.clip.lock() == clip) return it->second.chunk;
        if (it != _chunks.end()) {
            // The address was reused by a new clip: the old one's chunk may still sound.
            Forget(it);
        }
        Chunk c;
        c.clip = clip;
        // A deferred clip renders here, on its first play or in Preload.
        const std::vector<float>& mono = clip->samples();
        const double step = static_cast<double>(clip->frequency()) / kRate;
        // Counts the output frames that fall within the clip. Three samples at 22050 Hz give a
        // step of 0.5 and floor(2 / 0.5) + 1 = 5 frames, read at 0, 0.5, 1, 1.5 and 2.
        const size_t frames = static_cast<size_t>(std::floor((mono.size() - 1) / step)) + 1;
        c.samples.resize(frames * kDeviceChannels);
        for (size_t f = 0; f < frames; ++f) {
            double at = f * step;
            size_t i = static_cast<size_t>(at);
            double frac = at - static_cast<double>(i);
            // The last sample has no neighbour, so it blends with itself.
            float next = i + 1 < mono.size() ? mono[i + 1] : mono[i];
            float v = static_cast<float>(mono[i] + (next - mono[i]) * frac);
            c.samples[2 * f] = c.samples[2 * f + 1] = v;
        }
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                    static_cast<Uint32>(c.samples.size() * sizeof(float)));
        if (!c.chunk) {
            Debug::LogError(std::string("Audio: could not load clip ") + clip->name() + ": " +
                            Mix_GetError());
            return nullptr;
        }
        Mix_Chunk* chunk = c.chunk;
        // Moving the Chunk moves the vector's buffer without copying it, so the mixer's pointer
        // into the samples stays valid.
        _chunks[clip.get()] = std::move(c);
        return chunk;
    }

    void Forget(std::unordered_map<const AudioClip*, Chunk>::iterator it) {
        // Halts the channels that last played this chunk before erase frees the samples they read.
        for (size_t i = 0; i < _owners.size(); ++i)
            if (Mix_GetChunk(static_cast<int>(i)) == it->second.chunk) Mix_HaltChannel(static_cast<int>(i));
        Mix_FreeChunk(it->second.chunk);
        _chunks.erase(it);
    }

    Limiter _limiter;  // touched by the device's thread only
    // Indexed by channel; 0 means that no voice holds it.
    std::vector<Voice> _owners;
    std::unordered_map<Voice, VoiceState> _voices;
    // Keyed by address; a conversion stays until a new clip turns up at that address or the
    // backend is destroyed.
    std::unordered_map<const AudioClip*, Chunk> _chunks;
    bool _warnedFull = false;
};

}  // namespace

// Each failure after the subsystem has started shuts it down again; on success the backend takes
// over the open device and its destructor closes both.
std::unique_ptr<AudioBackend> OpenMixerAudioBackend(const MixerSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio driver (") + SDL_GetError() + ")";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        error = "the audio driver is SDL's silent \"dummy\"";
        return nullptr;
    }
    // The final 0 allows no change of format, so SDL converts for the hardware, and both ChunkOf
    // and PostMix can count on stereo floats at kRate.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, kDeviceChannels, kBufferFrames, nullptr, 0) != 0) {
        error = std::string("no sound device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerAudioBackend>(settings);
}

}  // namespace Engine
