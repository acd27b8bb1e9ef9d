#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

// Where audio sources send their sound: a sound device, or a silent recorder when headless.
// A voice is one source (its instance id): its clip and the one-shots played over it. Volumes are
// what is heard, 0 while the source is muted. Sources keep the playback position themselves, so a
// backend only follows these calls; it hears nothing for a clip that reaches its end.
class AudioBackend {
public:
    using Voice = uint64_t;

    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Starts `clip` from its beginning, replacing the voice's clip; its one-shots go on.
    virtual void Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    // Plays `clip` once over the voice at volume × volumeScale; later volume changes scale it too.
    virtual void PlayOneShot(Voice voice, const std::shared_ptr<AudioClip>& clip, float volume,
                             float volumeScale) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void UnPause(Voice voice) = 0;
    // Silences the clip and the one-shots of the voice.
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetLoop(Voice voice, bool loop) = 0;
    // Readies a clip ahead of its first play, so starting it later costs the frame nothing.
    virtual void Preload(const std::shared_ptr<AudioClip>& clip) {}

    // The backend sources play through, set by the app at start-up (not owned); none plays nothing.
    // Destroying it clears it.
    static AudioBackend* Current();
    static void SetCurrent(AudioBackend* backend);

protected:
    AudioBackend() = default;
};

}  // namespace Engine
