#pragma once

#include <memory>
#include <string_view>

#include "engine/tween/Tween.h"

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace AppCore {

using AudioClipPtr = std::shared_ptr<Engine::AudioClip>;

// The audio service: one music channel and any number of sounds, each on its own source, with
// volume fades, pausing and the Sound setting. Operations given a clip act on the first owned
// source playing that clip; given a name, on the first whose clip has that name. A missing source
// makes queries answer false or 0 and actions answer false. Fade times are seconds.
class IAudioController {
public:
    virtual ~IAudioController() = default;

    // Sources.
    virtual Engine::AudioSource* CreateSource(Engine::GameObject* owner) = 0;
    virtual bool RemoveSource(Engine::AudioSource* audioSource) = 0;
    virtual void RemoveSourceAt(int index) = 0;
    virtual Engine::AudioSource* FindSource(std::string_view audioClipName) = 0;
    virtual Engine::AudioSource* FindSource(const AudioClipPtr& clip) = 0;
    // Finishes the source's running fades, then fades to `volume`; callers chain on the answer.
    virtual Engine::Tween SetVolumeSource(Engine::AudioSource* audioSource, float volume,
                                          float delayFade) = 0;
    // Answers the clip's length in seconds, or 0 when there is no clip.
    virtual float PlaySource(std::string_view audioClipName, Engine::AudioSource* audioSource,
                             float delayFade, float volume, bool loop) = 0;
    virtual float PlaySource(const AudioClipPtr& audioClip, Engine::AudioSource* audioSource, float delayFade,
                             float volume, bool loop) = 0;
    virtual void PauseSource(Engine::AudioSource* audioSource, float delayFade) = 0;
    // Resumes at volume 1; `loop` is not used.
    virtual void UnPauseSource(Engine::AudioSource* audioSource, float delayFade, bool loop) = 0;
    virtual void StopSource(Engine::AudioSource* audioSource, float delayFade) = 0;

    // Music.
    virtual void PlayMusic(const AudioClipPtr& audioClip, float delayFade) = 0;
    virtual void PlayMusic(std::string_view audioClipName, float delayFade) = 0;
    virtual void PlayOrUnPauseMusic(const AudioClipPtr& audioClip, float delayFade) = 0;
    virtual void PlayOrUnPauseMusic(std::string_view audioClipName, float delayFade) = 0;
    virtual void PlayMusicIfNotPlaying(const AudioClipPtr& audioClip, float delayFade) = 0;
    // Answers the started clip's length, 0 when nothing is started.
    virtual float PlayMusicIfNotPlaying(std::string_view audioClipName, float delayFade) = 0;
    virtual void PauseMusic(float delayFade) = 0;
    virtual void UnPauseMusic(float delayFade) = 0;
    virtual void StopMusic(float delayFade) = 0;
    virtual AudioClipPtr GetMusicClip() = 0;
    virtual bool IsMusicClip(const AudioClipPtr& audioClip) = 0;
    virtual bool IsMusicClip(std::string_view audioClipName) = 0;
    virtual bool IsMusicPaused() = 0;
    virtual bool IsMusicPaused(const AudioClipPtr& audioClip) = 0;
    virtual bool IsMusicPaused(std::string_view audioClipName) = 0;
    virtual bool IsMusicPlaying() = 0;
    virtual bool IsMusicPlaying(const AudioClipPtr& audioClip) = 0;
    virtual bool IsMusicPlaying(std::string_view audioClipName) = 0;
    virtual Engine::Tween SetMusicVolume(float volume, float delayFade) = 0;
    virtual float GetMusicVolume() = 0;
    virtual float GetMusicSourceVolume() = 0;

    // Sounds, each on a new source.
    virtual float Play(const AudioClipPtr& audioClip, float delayFade, bool loop) = 0;
    virtual float PlayVolume(const AudioClipPtr& audioClip, float delayFade, bool loop, float volume) = 0;
    virtual float Play(std::string_view audioClipName, float delayFade, bool loop) = 0;
    virtual void PlayOrUnPause(const AudioClipPtr& audioClip, float delayFade, bool loop) = 0;
    virtual void PlayOrUnPause(std::string_view audioClipName, float delayFade, bool loop) = 0;
    virtual void PlayIfNotPlaying(const AudioClipPtr& audioClip, float delayFade, bool loop) = 0;
    virtual void PlayIfNotPlaying(std::string_view audioClipName, float delayFade, bool loop) = 0;
    virtual void Pause(float delayFade) = 0;
    virtual bool Pause(const AudioClipPtr& audioClip, float delayFade) = 0;
    virtual bool Pause(std::string_view audioClipName, float delayFade) = 0;
    virtual void UnPause(float delayFade, bool loop) = 0;
    virtual bool UnPause(const AudioClipPtr& clip, float delayFade, bool loop) = 0;
    virtual bool UnPause(std::string_view audioClipName, float delayFade, bool loop) = 0;
    virtual void Stop(float delayFade) = 0;
    virtual bool Stop(const AudioClipPtr& clip, float delayFade) = 0;
    virtual bool Stop(std::string_view audioClipName, float delayFade) = 0;
    virtual bool IsSoundPlaying(const AudioClipPtr& audioClip) = 0;
    virtual bool IsSoundPlaying(std::string_view audioClipName) = 0;
    virtual bool IsSoundPlaying() = 0;
    virtual bool IsSoundPaused(const AudioClipPtr& audioClip) = 0;
    virtual bool IsSoundPaused(std::string_view audioClipName) = 0;
    virtual void SetVolume(float volume, float delayFade) = 0;
    virtual Engine::Tween SetVolume(const AudioClipPtr& audioClip, float volume, float delayFade) = 0;
    virtual Engine::Tween SetVolume(std::string_view audioClipName, float volume, float delayFade) = 0;
    virtual float GetSourceVolume(const AudioClipPtr& audioClip) = 0;
    virtual float GetSourceVolume(std::string_view audioClipName) = 0;

    // The catalogue that name-based plays start clips from.
    virtual void AddClip(const AudioClipPtr& clip) = 0;
    // None for a name the catalogue does not hold.
    virtual AudioClipPtr GetClip(std::string_view audioClipName) = 0;
};

}  // namespace AppCore
