#pragma once

#include "framework/audio/IAudioController.h"

namespace AppCore {

// The audio service that answers until the real one registers: it plays nothing, owns nothing and
// answers false, 0 and none, so callers never test for a missing service.
class NullAudioController final : public IAudioController {
public:
    // The empty braces make a null pointer, so code that configures the new source directly has to
    // test it first.
    Engine::AudioSource* CreateSource(Engine::GameObject* owner) override { return {}; }
    bool RemoveSource(Engine::AudioSource* audioSource) override { return false; }
    void RemoveSourceAt(int index) override {}
    Engine::AudioSource* FindSource(std::string_view audioClipName) override { return {}; }
    Engine::AudioSource* FindSource(const AudioClipPtr& clip) override { return {}; }
    // Callers chain on this answer, so a default-constructed tween is returned by value instead of
    // a pointer they would have to test.
    Engine::Tween SetVolumeSource(Engine::AudioSource* audioSource, float volume, float delayFade) override {
        return {};
    }
    float PlaySource(std::string_view audioClipName, Engine::AudioSource* audioSource, float delayFade,
                     float volume, bool loop) override {
        // Zero is also the answer for a missing clip, so a caller that waits for the length goes
        // on at once.
        return 0;
    }
    float PlaySource(const AudioClipPtr& audioClip, Engine::AudioSource* audioSource, float delayFade,
                     float volume, bool loop) override {
        return 0;
    }
    void PauseSource(Engine::AudioSource* audioSource, float delayFade) override {}
    void UnPauseSource(Engine::AudioSource* audioSource, float delayFade, bool loop) override {}
    void StopSource(Engine::AudioSource* audioSource, float delayFade) override {}
    // The request is dropped and not remembered: music asked for now stays silent after the real
    // service registers, until someone asks again.
    void PlayMusic(const AudioClipPtr& audioClip, float delayFade) override {}
    void PlayMusic(std::string_view audioClipName, float delayFade) override {}
    void PlayOrUnPauseMusic(const AudioClipPtr& audioClip, float delayFade) override {}
    void PlayOrUnPauseMusic(std::string_view audioClipName, float delayFade) override {}
    void PlayMusicIfNotPlaying(const AudioClipPtr& audioClip, float delayFade) override {}
    // Zero already means that nothing was started, which is the truth here.
    float PlayMusicIfNotPlaying(std::string_view audioClipName, float delayFade) override { return 0; }
    void PauseMusic(float delayFade) override {}
    void UnPauseMusic(float delayFade) override {}
    void StopMusic(float delayFade) override {}
    // An empty shared pointer, to be tested before it is dereferenced.
    AudioClipPtr GetMusicClip() override { return {}; }
    bool IsMusicClip(const AudioClipPtr& audioClip) override { return false; }
    bool IsMusicClip(std::string_view audioClipName) override { return false; }
    bool IsMusicPaused() override { return false; }
    bool IsMusicPaused(const AudioClipPtr& audioClip) override { return false; }
    bool IsMusicPaused(std::string_view audioClipName) override { return false; }
    // Paused and playing are both false, so a caller must not take "not playing" to mean that
    // there is paused music to resume.
    bool IsMusicPlaying() override { return false; }
    bool IsMusicPlaying(const AudioClipPtr& audioClip) override { return false; }
    bool IsMusicPlaying(std::string_view audioClipName) override { return false; }
    Engine::Tween SetMusicVolume(float volume, float delayFade) override { return {}; }
    // The real service's music volume field starts at 1, so a control that reads the level this
    // early shows 0 and has to read it again later.
    float GetMusicVolume() override { return 0; }
    float GetMusicSourceVolume() override { return 0; }
    float Play(const AudioClipPtr& audioClip, float delayFade, bool loop) override { return 0; }
    float PlayVolume(const AudioClipPtr& audioClip, float delayFade, bool loop, float volume) override {
        return 0;
    }
    float Play(std::string_view audioClipName, float delayFade, bool loop) override { return 0; }
    void PlayOrUnPause(const AudioClipPtr& audioClip, float delayFade, bool loop) override {}
    void PlayOrUnPause(std::string_view audioClipName, float delayFade, bool loop) override {}
    void PlayIfNotPlaying(const AudioClipPtr& audioClip, float delayFade, bool loop) override {}
    void PlayIfNotPlaying(std::string_view audioClipName, float delayFade, bool loop) override {}
    void Pause(float delayFade) override {}
    // False reads as "no source plays this clip", the same as from the real service.
    bool Pause(const AudioClipPtr& audioClip, float delayFade) override { return false; }
    bool Pause(std::string_view audioClipName, float delayFade) override { return false; }
    void UnPause(float delayFade, bool loop) override {}
    bool UnPause(const AudioClipPtr& clip, float delayFade, bool loop) override { return false; }
    bool UnPause(std::string_view audioClipName, float delayFade, bool loop) override { return false; }
    // Stopping everything is a harmless request with no sources, so shutdown code can make it at
    // any time.
    void Stop(float delayFade) override {}
    bool Stop(const AudioClipPtr& clip, float delayFade) override { return false; }
    bool Stop(std::string_view audioClipName, float delayFade) override { return false; }
    bool IsSoundPlaying(const AudioClipPtr& audioClip) override { return false; }
    bool IsSoundPlaying(std::string_view audioClipName) override { return false; }
    bool IsSoundPlaying() override { return false; }
    bool IsSoundPaused(const AudioClipPtr& audioClip) override { return false; }
    bool IsSoundPaused(std::string_view audioClipName) override { return false; }
    // The level is not kept for later, so a volume chosen now has to be set again on the real
    // service.
    void SetVolume(float volume, float delayFade) override {}
    Engine::Tween SetVolume(const AudioClipPtr& audioClip, float volume, float delayFade) override {
        return {};
    }
    Engine::Tween SetVolume(std::string_view audioClipName, float volume, float delayFade) override {
        return {};
    }
    // Zero does not tell a silent source from a missing one.
    float GetSourceVolume(const AudioClipPtr& audioClip) override { return 0; }
    float GetSourceVolume(std::string_view audioClipName) override { return 0; }
    // The clip is not stored or passed on, so catalogue entries must be added once the real
    // service is in place.
    void AddClip(const AudioClipPtr& clip) override {}
    // Answers none even for a clip that was just given to AddClip.
    AudioClipPtr GetClip(std::string_view audioClipName) override { return {}; }
};

}  // namespace AppCore
