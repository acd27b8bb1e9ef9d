#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

enum class AudioEventType { Play, PlayOneShot, Pause, UnPause, Stop, Volume, Loop };

// One call a source made. `clip` is the played clip's name for plays and the voice's clip (from its
// last Play) otherwise; `volume` is what the sound plays at (a one-shot's includes its scale).
struct AudioEvent {
    AudioEventType type = AudioEventType::Play;
    AudioBackend::Voice voice = 0;
    std::string clip;
    float volume = 0;
    bool loop = false;

    bool operator==(const AudioEvent&) const = default;
};

// The silent backend of headless runs: plays nothing and remembers every call, in order, for tests
// and automation. A long run keeps the most recent calls only (at least kKeptEvents).
class RecordingAudioBackend final : public AudioBackend {
public:
    static constexpr size_t kKeptEvents = 4096;

    void Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void PlayOneShot(Voice voice, const std::shared_ptr<AudioClip>& clip, float volume,
                     float volumeScale) override;
    void Pause(Voice voice) override;
    void UnPause(Voice voice) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;

    const std::vector<AudioEvent>& events() const { return _events; }
    void Clear() { _events.clear(); }

private:
    void Record(AudioEventType type, Voice voice, float volume = 0, bool loop = false);
    void Add(AudioEvent event);

    std::vector<AudioEvent> _events;
    std::unordered_map<Voice, std::string> _voiceClips;
};

}  // namespace Engine
