/*
 * Plays one music channel and a changing set of sounds behind IAudioController, reached through
 * Instance. Operations exist for a clip and for a clip name, and ClipKey lets both kinds share the
 * private helpers: the key says which source is meant, and the helper finds it and acts on it.
 * Sounds are tracked in an owned list and a paused list, while music has its own source, pause
 * flag and volume. Plays by name start clips from the catalogue, so AddClip has to come before
 * them.
 */
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/audio/IAudioController.h"
#include "framework/audio/NullAudioController.h"
#include "framework/scenes/ISceneManager.h"
#include "framework/services/ServiceInstance.h"

namespace AppCore {

// The audio service on its own object, which survives scene changes. Music sources live on that
// object, sounds on the holder "AudioController_Sounds". Every frame it mutes everything while the
// saved Sound setting is off and removes the sounds that have finished.
class AudioController final : public Engine::Component,
                              public IAudioController,
                              public ISceneLoadStartedListener,
                              public ISceneLoadEndedListener {
public:
    // The live service; the silent null service until one is created, and again after it goes.
    static inline ServiceInstance<IAudioController, NullAudioController> Instance;

    void Awake() override;
    void Update() override;

    // The pointer is lent, not handed over. Update removes sounds that have finished, so a pointer
    // kept across frames may name a source that is gone; look it up again with FindSource instead.
    Engine::AudioSource* CreateSource(Engine::GameObject* owner) override;
    bool RemoveSource(Engine::AudioSource* audioSource) override;
    // Removing shifts the later sources down by one: with sources at 0, 1 and 2, removing 0 leaves
    // the old 1 at 0. A loop that removes by index should therefore run from the last index down
    // to 0.
    void RemoveSourceAt(int index) override;
    Engine::AudioSource* FindSource(std::string_view audioClipName) override;
    Engine::AudioSource* FindSource(const AudioClipPtr& clip) override;
    Engine::Tween SetVolumeSource(Engine::AudioSource* audioSource, float volume, float delayFade) override;
    float PlaySource(std::string_view audioClipName, Engine::AudioSource* audioSource, float delayFade,
                     float volume, bool loop) override;
    // A bare nullptr for the clip fits this overload and the name one equally and does not
    // compile; pass an empty AudioClipPtr.
    float PlaySource(const AudioClipPtr& audioClip, Engine::AudioSource* audioSource, float delayFade,
                     float volume, bool loop) override;
    void PauseSource(Engine::AudioSource* audioSource, float delayFade) override;
    void UnPauseSource(Engine::AudioSource* audioSource, float delayFade, bool loop) override;
    void StopSource(Engine::AudioSource* audioSource, float delayFade) override;
    void PlayMusic(const AudioClipPtr& audioClip, float delayFade) override;
    void PlayMusic(std::string_view audioClipName, float delayFade) override;
    void PlayOrUnPauseMusic(const AudioClipPtr& audioClip, float delayFade) override;
    void PlayOrUnPauseMusic(std::string_view audioClipName, float delayFade) override;
    void PlayMusicIfNotPlaying(const AudioClipPtr& audioClip, float delayFade) override;
    // Unlike the clip overload this answers a length, and 0 means nothing was started, so it
    // cannot serve as the length of music that was already playing.
    float PlayMusicIfNotPlaying(std::string_view audioClipName, float delayFade) override;
    void PauseMusic(float delayFade) override;
    void UnPauseMusic(float delayFade) override;
    void StopMusic(float delayFade) override;
    AudioClipPtr GetMusicClip() override;
    bool IsMusicClip(const AudioClipPtr& audioClip) override;
    bool IsMusicClip(std::string_view audioClipName) override;
    bool IsMusicPaused() override;
    bool IsMusicPaused(const AudioClipPtr& audioClip) override;
    bool IsMusicPaused(std::string_view audioClipName) override;
    bool IsMusicPlaying() override;
    bool IsMusicPlaying(const AudioClipPtr& audioClip) override;
    bool IsMusicPlaying(std::string_view audioClipName) override;
    Engine::Tween SetMusicVolume(float volume, float delayFade) override;
    float GetMusicVolume() override;
    float GetMusicSourceVolume() override;
    float Play(const AudioClipPtr& audioClip, float delayFade, bool loop) override;
    // Here loop comes before volume, the reverse of PlaySource. Swapped arguments still compile,
    // because bool and float convert to each other: passing 0.5f, true gives loop = true and
    // volume = 1, not a looping sound at half volume.
    float PlayVolume(const AudioClipPtr& audioClip, float delayFade, bool loop, float volume) override;
    float Play(std::string_view audioClipName, float delayFade, bool loop) override;
    void PlayOrUnPause(const AudioClipPtr& audioClip, float delayFade, bool loop) override;
    void PlayOrUnPause(std::string_view audioClipName, float delayFade, bool loop) override;
    void PlayIfNotPlaying(const AudioClipPtr& audioClip, float delayFade, bool loop) override;
    void PlayIfNotPlaying(std::string_view audioClipName, float delayFade, bool loop) override;
    void Pause(float delayFade) override;
    bool Pause(const AudioClipPtr& audioClip, float delayFade) override;
    bool Pause(std::string_view audioClipName, float delayFade) override;
    void UnPause(float delayFade, bool loop) override;
    bool UnPause(const AudioClipPtr& clip, float delayFade, bool loop) override;
    bool UnPause(std::string_view audioClipName, float delayFade, bool loop) override;
    void Stop(float delayFade) override;
    bool Stop(const AudioClipPtr& clip, float delayFade) override;
    bool Stop(std::string_view audioClipName, float delayFade) override;
    bool IsSoundPlaying(const AudioClipPtr& audioClip) override;
    bool IsSoundPlaying(std::string_view audioClipName) override;
    bool IsSoundPlaying() override;
    bool IsSoundPaused(const AudioClipPtr& audioClip) override;
    bool IsSoundPaused(std::string_view audioClipName) override;
    void SetVolume(float volume, float delayFade) override;
    Engine::Tween SetVolume(const AudioClipPtr& audioClip, float volume, float delayFade) override;
    Engine::Tween SetVolume(std::string_view audioClipName, float volume, float delayFade) override;
    float GetSourceVolume(const AudioClipPtr& audioClip) override;
    float GetSourceVolume(std::string_view audioClipName) override;
    void AddClip(const AudioClipPtr& clip) override;
    AudioClipPtr GetClip(std::string_view audioClipName) override;

    // Not subscribed to the scene service: for a loader that wants sounds cut between scenes.
    void OnSceneLoadStartedHandler(SceneName sceneName) override;
    void OnSceneLoadEndedHandler(LoadSceneResult loadSceneResult, SceneName sceneName) override;

    // Owned sound sources, in creation order, and the ones paused through the service.
    int SourceCount() const { return static_cast<int>(_audioSourcesList.size()); }
    // The index is a position in the owned list, from 0 to SourceCount() - 1, and holds only until
    // a source is removed.
    Engine::AudioSource* SourceAt(int index) const;
    Engine::AudioSource* MusicSource() const { return _musicSource.get(); }

private:
    // Which sources an operation means: those playing one clip, or a clip of one name.
    struct ClipKey {
        // Borrowed: the key does not keep the clip alive, so it must not outlast the AudioClipPtr
        // it was made from.
        const Engine::AudioClip* clip = nullptr;
        // A view of the caller's text. Build a key for one call and do not store it, or the view
        // may dangle.
        std::string_view name;
        // Decides which field counts. It cannot be inferred from clip being null, since ByClip on
        // an empty AudioClipPtr also gives a null clip.
        bool byName = false;
        bool Matches(const Engine::AudioSource* source) const;
    };
    // The braces fill the fields in declaration order, so reordering ClipKey means changing this
    // and ByName too.
    static ClipKey ByClip(const AudioClipPtr& clip) { return {clip.get(), {}, false}; }
    static ClipKey ByName(std::string_view name) { return {nullptr, name, true}; }

    // The first match in creation order wins: when one clip plays on two sources, the older one is
    // found and the newer one is not reached.
    Engine::AudioSource* Find(const ClipKey& key) const;
    bool IsPaused(const Engine::AudioSource* source) const;
    // The action on the key's source; false when there is none.
    template <typename F>
    bool OnSource(const ClipKey& key, F action);
    // The action on every owned source, in order; a snapshot, as actions may remove sources.
    template <typename F>
    void OnEverySource(F action);
    // The key picks a source to resume, while clip is what a fresh play would start. They are
    // separate because a key made by name carries no clip; for a name absent from the catalogue,
    // clip is empty.
    void PlayOrUnPauseSound(const ClipKey& key, const AudioClipPtr& clip, float delayFade, bool loop);
    void PlayOrUnPauseMusicClip(const ClipKey& key, const AudioClipPtr& clip, float delayFade);
    float PlayMusicUnlessPlaying(const ClipKey& key, const AudioClipPtr& clip, float delayFade);
    bool MusicMatches(const ClipKey& key) const;
    void Forget(Engine::AudioSource* source);
    Engine::GameObject* CreateSoundHolder();

    // The order matters: it gives the indexes of SourceAt and RemoveSourceAt and settles which
    // source a key finds first.
    std::vector<Engine::Ref<Engine::AudioSource>> _audioSourcesList;
    // These sources stand in _audioSourcesList as well, so dropping a source has to clear it from
    // both lists.
    std::vector<Engine::Ref<Engine::AudioSource>> _pausedSourcesList;
    bool _isMusicPaused = false;
    Engine::Ref<Engine::GameObject> _audioContainerGO;
    Engine::Ref<Engine::GameObject> _musicContainerGO;
    Engine::Ref<Engine::AudioSource> _musicSource;
    float _musicVolume = 1;
    // Keyed by std::string with the default hash, so finding a string_view name needs a
    // std::string made from it first. The shared pointers keep catalogued clips alive even when
    // nothing plays them.
    std::unordered_map<std::string, AudioClipPtr> _clips;
};

}  // namespace AppCore
