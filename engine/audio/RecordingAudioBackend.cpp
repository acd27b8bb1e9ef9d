#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace Engine {

void RecordingAudioBackend::Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop,
                                 float volume) {
    _voiceClips[voice] = clip ? clip->name() : std::string();
    Record(AudioEventType::Play, voice, volume, loop);
}

void RecordingAudioBackend::PlayOneShot(Voice voice, const std::shared_ptr<AudioClip>& clip, float volume,
                                        float volumeScale) {
    Add({AudioEventType::PlayOneShot, voice, clip ? clip->name() : std::string(), volume * volumeScale,
         false});
}

void RecordingAudioBackend::Pause(Voice voice) {
    Record(AudioEventType::Pause, voice);
}

void RecordingAudioBackend::UnPause(Voice voice) {
    Record(AudioEventType::UnPause, voice);
}

void RecordingAudioBackend::Stop(Voice voice) {
    Record(AudioEventType::Stop, voice);
    // A stopped source says nothing more until it plays again, which names its clip anew.
    _voiceClips.erase(voice);
}

void RecordingAudioBackend::SetVolume(Voice voice, float volume) {
    Record(AudioEventType::Volume, voice, volume);
}

void RecordingAudioBackend::SetLoop(Voice voice, bool loop) {
    Record(AudioEventType::Loop, voice, 0, loop);
}

void RecordingAudioBackend::Record(AudioEventType type, Voice voice, float volume, bool loop) {
    auto it = _voiceClips.find(voice);
    Add({type, voice, it != _voiceClips.end() ? it->second : std::string(), volume, loop});
}

void RecordingAudioBackend::Add(AudioEvent event) {
    // The older half goes at once, so a long headless run neither grows nor copies every frame.
    if (_events.size() >= 2 * kKeptEvents) _events.erase(_events.begin(), _events.begin() + kKeptEvents);
    _events.push_back(std::move(event));
}

}  // namespace Engine
