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
    _events.push_back({AudioEventType::PlayOneShot, voice, clip ? clip->name() : std::string(),
                       volume * volumeScale, false});
}

void RecordingAudioBackend::Pause(Voice voice) {
    Record(AudioEventType::Pause, voice);
}

void RecordingAudioBackend::UnPause(Voice voice) {
    Record(AudioEventType::UnPause, voice);
}

void RecordingAudioBackend::Stop(Voice voice) {
    Record(AudioEventType::Stop, voice);
}

void RecordingAudioBackend::SetVolume(Voice voice, float volume) {
    Record(AudioEventType::Volume, voice, volume);
}

void RecordingAudioBackend::SetLoop(Voice voice, bool loop) {
    Record(AudioEventType::Loop, voice, 0, loop);
}

void RecordingAudioBackend::Record(AudioEventType type, Voice voice, float volume, bool loop) {
    auto it = _voiceClips.find(voice);
    _events.push_back({type, voice, it != _voiceClips.end() ? it->second : std::string(), volume, loop});
}

}  // namespace Engine
