/*
 * Plays music and sounds through engine audio sources. Music has one current source, which
 * PlayMusic replaces with a cross-fade; a sound started by Play gets a source of its own, listed
 * until Update finds it finished and destroys it. Calls by clip and by name meet in shared
 * helpers, through a ClipKey to find a source or the catalogue to find a clip. Pauses and stops
 * are fades to silence through SetVolumeSource, with the real action run when the fade completes.
 * Awake must come first, as it makes the music source and the sounds' holder, and a clip must be
 * added before it can be played by name.
 */
#include "framework/audio/AudioController.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "framework/audio/NullAudioController.h"
#include "framework/data/DataManager.h"

namespace AppCore {

namespace {

constexpr const char* kSoundHolderName = "AudioController_Sounds";

// The saved Sound setting; on while there is no saved-data service to ask.
bool SoundOn() {
    // The setting is an int where 1 means on; a key not saved yet reads as 1, and other values
    // count as off.
    return DataManager::Instance->DefaultPrefsManager().GetInt(PrefsKey::Sound_d_int, 1) == 1;
}

// Shared by the null checks below, so it is also logged when the source is missing rather than the
// clip.
void NoClip() {
    Engine::Debug::LogError("No clip received");
}

}  // namespace

// By name, a source without a clip matches nothing. By clip, the pointers are compared, so two
// clip objects with the same name are different, and a null clip matches a source that has none.
bool AudioController::ClipKey::Matches(const Engine::AudioSource* source) const {
    if (!source) return false;
    const AudioClipPtr& c = source->clip();
    return byName ? c && c->name() == name : c.get() == clip;
}

void AudioController::Awake() {
    // A duplicate that can't claim the instance leaves before it creates any source or holder.
    if (!Instance.Claim(*this, DuplicateRemoval::SceneObjectAtFrameEnd)) return;
    _musicContainerGO.Reset(gameObject());
    _musicSource.Reset(gameObject()->AddComponent<Engine::AudioSource>());
    _musicSource->setGroup(Engine::AudioGroup::Music);
    _musicSource->setLoop(true);
    _musicSource->setVolume(_musicVolume);
    _audioContainerGO.Reset(CreateSoundHolder());
}

Engine::GameObject* AudioController::CreateSoundHolder() {
    Engine::GameObject* holder = Engine::GameObject::Create(kSoundHolderName);
    Engine::SceneManager::DontDestroyOnLoad(holder);
    return holder;
}

// Brings the mute state in line with the saved setting on each update, then sweeps out finished
// sounds. The music source is not in the list, so the sweep never destroys it.
void AudioController::Update() {
    const bool mute = !SoundOn();
    if (_musicSource) _musicSource->setMute(mute);
    for (size_t i = 0; i < _audioSourcesList.size();) {
        Engine::AudioSource* source = _audioSourcesList[i].get();
        // Not playing at position 0 counts as finished. The paused list is asked as well because a
        // paused source is silent too and must survive to be resumed.
        bool finished = !source || (source->time() == 0 && !source->isPlaying() && !IsPaused(source));
        // Forget removes at least this entry, so the loop ends without advancing i. For a null
        // source it drops all dead references from both lists at once.
        if (finished) {
            // The source that moves into this place is looked at next.
            Forget(source);
            if (source) Engine::Object::Destroy(source);
            continue;
        }
        source->setMute(mute);
        ++i;
    }
}

// --- Sources ---

Engine::AudioSource* AudioController::CreateSource(Engine::GameObject* owner) {
    if (!owner) {
        Engine::Debug::LogError("AudioController: no object to put a source on");
        return nullptr;
    }
    auto* source = owner->AddComponent<Engine::AudioSource>();
    // Muted from its first sample rather than from the next sweep.
    source->setMute(!SoundOn());
    // Being in this list is what lets Find, the calls on all sounds and the sweep in Update reach
    // the source.
    _audioSourcesList.emplace_back(source);
    return source;
}

// Only drops the references; destroying the source is left to the caller.
void AudioController::Forget(Engine::AudioSource* source) {
    auto same = [source](const Engine::Ref<Engine::AudioSource>& r) { return r.get() == source; };
    std::erase_if(_audioSourcesList, same);
    std::erase_if(_pausedSourcesList, same);
}

bool AudioController::RemoveSource(Engine::AudioSource* audioSource) {
    if (!audioSource) return false;
    // Has to be worked out before Forget empties the entry. The source is destroyed either way;
    // the result just tells whether it was in the list.
    bool owned =
        std::any_of(_audioSourcesList.begin(), _audioSourcesList.end(),
                    [&](const Engine::Ref<Engine::AudioSource>& r) { return r.get() == audioSource; });
    Forget(audioSource);
    Engine::Object::Destroy(audioSource);
    return owned;
}

void AudioController::RemoveSourceAt(int index) {
    if (index < 0 || index >= SourceCount()) {
        Engine::Debug::LogError("AudioController: no source at index " + std::to_string(index));
        return;
    }
    Engine::AudioSource* source = _audioSourcesList[static_cast<size_t>(index)].get();
    // The entry is erased here first so that one whose source is already gone disappears too;
    // RemoveSource then clears the paused list and destroys a live source.
    _audioSourcesList.erase(_audioSourcesList.begin() + index);
    if (source) RemoveSource(source);
}

// Null means either an index out of range or an entry whose source has been destroyed.
Engine::AudioSource* AudioController::SourceAt(int index) const {
    if (index < 0 || index >= SourceCount()) return nullptr;
    return _audioSourcesList[static_cast<size_t>(index)].get();
}

// Returns the first match, and new sources are appended, so with several copies of a clip running,
// the calls for one clip act on the one started earliest.
Engine::AudioSource* AudioController::Find(const ClipKey& key) const {
    for (const auto& r : _audioSourcesList)
        if (key.Matches(r.get())) return r.get();
    return nullptr;
}

Engine::AudioSource* AudioController::FindSource(std::string_view audioClipName) {
    return Find(ByName(audioClipName));
}

Engine::AudioSource* AudioController::FindSource(const AudioClipPtr& clip) {
    return Find(ByClip(clip));
}

// Tells whether a pause has been requested: PauseSource lists the source before its fade begins,
// while it can still be heard.
bool AudioController::IsPaused(const Engine::AudioSource* source) const {
    return std::any_of(_pausedSourcesList.begin(), _pausedSourcesList.end(),
                       [&](const Engine::Ref<Engine::AudioSource>& r) { return r.get() == source; });
}

// --- The shared mechanisms: volume change, start, pause, un-pause, stop ---

Engine::Tween AudioController::SetVolumeSource(Engine::AudioSource* audioSource, float volume,
                                               float delayFade) {
    if (!audioSource) {
        NoClip();
        return {};
    }
    // A pending pause or stop takes effect now.
    Engine::Tweens::Kill(audioSource, true);
    // With no fade the volume is set right here rather than left to the tween. A tween is still
    // returned, so that PauseSource and StopSource can hang their action on its completion.
    if (delayFade == 0) audioSource->setVolume(volume);
    return Engine::AudioTweens::Fade(audioSource, volume, delayFade);
}

float AudioController::PlaySource(const AudioClipPtr& audioClip, Engine::AudioSource* audioSource,
                                  float delayFade, float volume, bool loop) {
    // A name missing from the catalogue arrives here as a null clip, and a failed CreateSource as
    // a null source; both give 0. Otherwise the result is the length of one pass of the clip, even
    // when it loops.
    if (!audioClip || !audioSource) {
        NoClip();
        return 0;
    }
    audioSource->setLoop(loop);
    audioSource->setClip(audioClip);
    audioSource->Play();
    SetVolumeSource(audioSource, volume, delayFade);
    return audioClip->length();
}

float AudioController::PlaySource(std::string_view audioClipName, Engine::AudioSource* audioSource,
                                  float delayFade, float volume, bool loop) {
    return PlaySource(GetClip(audioClipName), audioSource, delayFade, volume, loop);
}

void AudioController::PauseSource(Engine::AudioSource* audioSource, float delayFade) {
    if (!audioSource) return;
    // Listed before the fade starts, so that IsPaused answers true at once and the sweep spares
    // the source. The check keeps a second pause from listing it twice.
    if (!IsPaused(audioSource)) _pausedSourcesList.emplace_back(audioSource);
    // The callback may run after the source has been destroyed; the Ref then tests false, where a
    // raw pointer would dangle.
    Engine::Ref<Engine::AudioSource> ref(audioSource);
    SetVolumeSource(audioSource, 0, delayFade).OnComplete([ref] {
        if (ref) ref->Pause();
    });
}

// The unnamed loop argument is ignored, so a source keeps the loop setting it was started with.
// The volume goes to 1, the level Play uses, not to the one it had before the pause.
void AudioController::UnPauseSource(Engine::AudioSource* audioSource, float delayFade, bool) {
    if (!audioSource) return;
    std::erase_if(_pausedSourcesList,
                  [&](const Engine::Ref<Engine::AudioSource>& r) { return r.get() == audioSource; });
    audioSource->UnPause();
    SetVolumeSource(audioSource, 1, delayFade);
}

void AudioController::StopSource(Engine::AudioSource* audioSource, float delayFade) {
    if (!audioSource) return;
    Engine::Ref<Engine::AudioSource> ref(audioSource);
    // During the fade the source stays in the list, so it can still be found. RemoveSource then
    // takes it out of both lists and destroys it.
    SetVolumeSource(audioSource, 0, delayFade).OnComplete([this, ref] {
        if (ref) RemoveSource(ref.get());
    });
}

template <typename F>
bool AudioController::OnSource(const ClipKey& key, F action) {
    // The result tells the caller whether a source with that clip existed, not whether the action
    // changed anything.
    Engine::AudioSource* source = Find(key);
    if (!source) return false;
    action(source);
    return true;
}

template <typename F>
void AudioController::OnEverySource(F action) {
    // Walks a copy because an action can complete a pending stop, which erases from
    // _audioSourcesList and would invalidate the iteration. The Ref test skips sources destroyed
    // along the way.
    std::vector<Engine::Ref<Engine::AudioSource>> snapshot = _audioSourcesList;
    for (const auto& r : snapshot)
        if (r) action(r.get());
}

// --- Music ---

void AudioController::PlayMusic(const AudioClipPtr& audioClip, float delayFade) {
    _isMusicPaused = false;
    // Held separately because _musicSource is pointed at the new source below while the old one is
    // still fading out.
    Engine::Ref<Engine::AudioSource> old = _musicSource;
    StopMusic(delayFade);
    // StopMusic only stops the source, so it is destroyed here after the same delay as the fade.
    // With a delayFade of 2, the old music falls and the new rises over the same 2 seconds, and
    // then the old source goes.
    if (old)
        Engine::Tweens::DelayedCall(delayFade, [old] {
            if (old) Engine::Object::Destroy(old.get());
        });
    auto* source = gameObject()->AddComponent<Engine::AudioSource>();
    source->setGroup(Engine::AudioGroup::Music);
    source->setLoop(true);
    // Starts silent so that the fade in PlaySource rises from 0 to _musicVolume; with no delay
    // that volume is set at once.
    source->setVolume(0);
    // Muted here already, as otherwise it could be heard until the next Update.
    source->setMute(!SoundOn());
    _musicSource.Reset(source);
    PlaySource(audioClip, source, delayFade, _musicVolume, true);
}

void AudioController::PlayMusic(std::string_view audioClipName, float delayFade) {
    PlayMusic(GetClip(audioClipName), delayFade);
}

// False without a music source, which also guards the isPlaying call in PlayMusicUnlessPlaying.
bool AudioController::MusicMatches(const ClipKey& key) const {
    return _musicSource && key.Matches(_musicSource.get());
}

// Resumes only when the paused music is the one asked for. In other cases, even if that clip is
// already playing, it starts from the beginning with a cross-fade. Callers by name pass a null
// clip, so the catalogue is searched only when music must be started.
void AudioController::PlayOrUnPauseMusicClip(const ClipKey& key, const AudioClipPtr& clip, float delayFade) {
    if (MusicMatches(key) && _isMusicPaused)
        UnPauseMusic(delayFade);
    else
        PlayMusic(clip ? clip : GetClip(key.name), delayFade);
}

void AudioController::PlayOrUnPauseMusic(const AudioClipPtr& audioClip, float delayFade) {
    PlayOrUnPauseMusicClip(ByClip(audioClip), audioClip, delayFade);
}

void AudioController::PlayOrUnPauseMusic(std::string_view audioClipName, float delayFade) {
    PlayOrUnPauseMusicClip(ByName(audioClipName), nullptr, delayFade);
}

float AudioController::PlayMusicUnlessPlaying(const ClipKey& key, const AudioClipPtr& clip, float delayFade) {
    // Returns 0 when the music is already running, just as for an unknown name; a started clip
    // returns its length.
    if (MusicMatches(key) && _musicSource->isPlaying()) return 0;
    AudioClipPtr start = clip ? clip : GetClip(key.name);
    PlayMusic(start, delayFade);
    return start ? start->length() : 0;
}

void AudioController::PlayMusicIfNotPlaying(const AudioClipPtr& audioClip, float delayFade) {
    PlayMusicUnlessPlaying(ByClip(audioClip), audioClip, delayFade);
}

float AudioController::PlayMusicIfNotPlaying(std::string_view audioClipName, float delayFade) {
    return PlayMusicUnlessPlaying(ByName(audioClipName), nullptr, delayFade);
}

void AudioController::PauseMusic(float delayFade) {
    // Raised at once, not at the end of the fade. Music has this flag in place of an entry in
    // _pausedSourcesList, as it needs no protection from the sweep.
    _isMusicPaused = true;
    // Bound to the present source: if PlayMusic replaces _musicSource during the fade, the pause
    // must not hit the new music.
    Engine::Ref<Engine::AudioSource> ref = _musicSource;
    SetVolumeSource(_musicSource.get(), 0, delayFade).OnComplete([ref] {
        if (ref) ref->Pause();
    });
}

void AudioController::UnPauseMusic(float delayFade) {
    _isMusicPaused = false;
    if (_musicSource) _musicSource->UnPause();
    // Fades to the stored level, because PauseMusic has taken the source's own volume down to 0.
    SetVolumeSource(_musicSource.get(), _musicVolume, delayFade);
}

// Unlike StopSource, this leaves the source in place after the fade, so its clip can still be
// queried.
void AudioController::StopMusic(float delayFade) {
    Engine::Ref<Engine::AudioSource> ref = _musicSource;
    SetVolumeSource(_musicSource.get(), 0, delayFade).OnComplete([ref] {
        if (ref) ref->Stop();
    });
}

AudioClipPtr AudioController::GetMusicClip() {
    return _musicSource ? _musicSource->clip() : nullptr;
}

bool AudioController::IsMusicClip(const AudioClipPtr& audioClip) {
    return MusicMatches(ByClip(audioClip));
}

bool AudioController::IsMusicClip(std::string_view audioClipName) {
    return MusicMatches(ByName(audioClipName));
}

bool AudioController::IsMusicPaused() {
    return _isMusicPaused;
}

bool AudioController::IsMusicPaused(const AudioClipPtr& audioClip) {
    return _isMusicPaused && IsMusicClip(audioClip);
}

bool AudioController::IsMusicPaused(std::string_view audioClipName) {
    return _isMusicPaused && IsMusicClip(audioClipName);
}

// Asks the source itself, so during the fade of PauseMusic both this and IsMusicPaused can be
// true.
bool AudioController::IsMusicPlaying() {
    return _musicSource && _musicSource->isPlaying();
}

bool AudioController::IsMusicPlaying(const AudioClipPtr& audioClip) {
    return IsMusicPlaying() && IsMusicClip(audioClip);
}

bool AudioController::IsMusicPlaying(std::string_view audioClipName) {
    return IsMusicPlaying() && IsMusicClip(audioClipName);
}

Engine::Tween AudioController::SetMusicVolume(float volume, float delayFade) {
    // Stored even without a source, since PlayMusic and UnPauseMusic use it as the level to fade
    // to.
    _musicVolume = volume;
    return SetVolumeSource(_musicSource.get(), volume, delayFade);
}

float AudioController::GetMusicVolume() {
    return _musicVolume;
}

// The level at this moment, which differs from GetMusicVolume during a fade or pause; 0 without a
// source.
float AudioController::GetMusicSourceVolume() {
    return _musicSource ? _musicSource->volume() : 0;
}

// --- Sounds ---

float AudioController::PlayVolume(const AudioClipPtr& audioClip, float delayFade, bool loop, float volume) {
    // Falls back to the controller's own object if the holder has been destroyed.
    Engine::GameObject* holder = _audioContainerGO ? _audioContainerGO.get() : gameObject();
    // A new source for each call lets sounds overlap: three quick calls with one clip give three
    // sources, each swept when it ends.
    return PlaySource(audioClip, CreateSource(holder), delayFade, volume, loop);
}

float AudioController::Play(const AudioClipPtr& audioClip, float delayFade, bool loop) {
    return PlayVolume(audioClip, delayFade, loop, 1);
}

float AudioController::Play(std::string_view audioClipName, float delayFade, bool loop) {
    return Play(GetClip(audioClipName), delayFade, loop);
}

void AudioController::PlayOrUnPauseSound(const ClipKey& key, const AudioClipPtr& clip, float delayFade,
                                         bool loop) {
    // Only the first source with this clip is considered. If it is not paused, even if it is
    // playing, another copy starts beside it.
    Engine::AudioSource* source = Find(key);
    if (source && IsPaused(source))
        UnPauseSource(source, delayFade, loop);
    else
        Play(clip ? clip : GetClip(key.name), delayFade, loop);
}

void AudioController::PlayOrUnPause(const AudioClipPtr& audioClip, float delayFade, bool loop) {
    PlayOrUnPauseSound(ByClip(audioClip), audioClip, delayFade, loop);
}

void AudioController::PlayOrUnPause(std::string_view audioClipName, float delayFade, bool loop) {
    PlayOrUnPauseSound(ByName(audioClipName), nullptr, delayFade, loop);
}

void AudioController::PlayIfNotPlaying(const AudioClipPtr& audioClip, float delayFade, bool loop) {
    if (!IsSoundPlaying(audioClip)) Play(audioClip, delayFade, loop);
}

void AudioController::PlayIfNotPlaying(std::string_view audioClipName, float delayFade, bool loop) {
    if (!IsSoundPlaying(audioClipName)) Play(GetClip(audioClipName), delayFade, loop);
}

// Reaches the listed sounds only; music goes on until PauseMusic is called.
void AudioController::Pause(float delayFade) {
    OnEverySource([&](Engine::AudioSource* s) { PauseSource(s, delayFade); });
}

bool AudioController::Pause(const AudioClipPtr& audioClip, float delayFade) {
    return OnSource(ByClip(audioClip), [&](Engine::AudioSource* s) { PauseSource(s, delayFade); });
}

bool AudioController::Pause(std::string_view audioClipName, float delayFade) {
    return OnSource(ByName(audioClipName), [&](Engine::AudioSource* s) { PauseSource(s, delayFade); });
}

void AudioController::UnPause(float delayFade, bool loop) {
    OnEverySource([&](Engine::AudioSource* s) { UnPauseSource(s, delayFade, loop); });
}

bool AudioController::UnPause(const AudioClipPtr& clip, float delayFade, bool loop) {
    return OnSource(ByClip(clip), [&](Engine::AudioSource* s) { UnPauseSource(s, delayFade, loop); });
}

bool AudioController::UnPause(std::string_view audioClipName, float delayFade, bool loop) {
    return OnSource(ByName(audioClipName),
                    [&](Engine::AudioSource* s) { UnPauseSource(s, delayFade, loop); });
}

void AudioController::Stop(float delayFade) {
    OnEverySource([&](Engine::AudioSource* s) { StopSource(s, delayFade); });
}

bool AudioController::Stop(const AudioClipPtr& clip, float delayFade) {
    return OnSource(ByClip(clip), [&](Engine::AudioSource* s) { StopSource(s, delayFade); });
}

bool AudioController::Stop(std::string_view audioClipName, float delayFade) {
    return OnSource(ByName(audioClipName), [&](Engine::AudioSource* s) { StopSource(s, delayFade); });
}

// The first source with the clip decides, while the overload without arguments looks through them
// all.
bool AudioController::IsSoundPlaying(const AudioClipPtr& audioClip) {
    Engine::AudioSource* s = Find(ByClip(audioClip));
    return s && s->isPlaying();
}

bool AudioController::IsSoundPlaying(std::string_view audioClipName) {
    Engine::AudioSource* s = Find(ByName(audioClipName));
    return s && s->isPlaying();
}

bool AudioController::IsSoundPlaying() {
    return std::any_of(_audioSourcesList.begin(), _audioSourcesList.end(),
                       [](const Engine::Ref<Engine::AudioSource>& r) { return r && r->isPlaying(); });
}

bool AudioController::IsSoundPaused(const AudioClipPtr& audioClip) {
    Engine::AudioSource* s = Find(ByClip(audioClip));
    return s && IsPaused(s);
}

bool AudioController::IsSoundPaused(std::string_view audioClipName) {
    Engine::AudioSource* s = Find(ByName(audioClipName));
    return s && IsPaused(s);
}

// Affects sounds that already exist; one started later by Play still begins with 1 as its target.
void AudioController::SetVolume(float volume, float delayFade) {
    OnEverySource([&](Engine::AudioSource* s) { SetVolumeSource(s, volume, delayFade); });
}

// Without a matching source the caller gets an empty tween.
Engine::Tween AudioController::SetVolume(const AudioClipPtr& audioClip, float volume, float delayFade) {
    Engine::AudioSource* s = Find(ByClip(audioClip));
    return s ? SetVolumeSource(s, volume, delayFade) : Engine::Tween();
}

Engine::Tween AudioController::SetVolume(std::string_view audioClipName, float volume, float delayFade) {
    Engine::AudioSource* s = Find(ByName(audioClipName));
    return s ? SetVolumeSource(s, volume, delayFade) : Engine::Tween();
}

// A result of 0 can mean either that no source has the clip or that its source has faded to
// silence.
float AudioController::GetSourceVolume(const AudioClipPtr& audioClip) {
    Engine::AudioSource* s = Find(ByClip(audioClip));
    return s ? s->volume() : 0;
}

float AudioController::GetSourceVolume(std::string_view audioClipName) {
    Engine::AudioSource* s = Find(ByName(audioClipName));
    return s ? s->volume() : 0;
}

// --- Catalogue and scene loads ---

void AudioController::AddClip(const AudioClipPtr& clip) {
    if (!clip) return;
    // A clip added under a name already in use replaces the earlier one for later lookups; sources
    // already playing keep theirs.
    _clips[clip->name()] = clip;
}

AudioClipPtr AudioController::GetClip(std::string_view audioClipName) {
    auto it = _clips.find(std::string(audioClipName));
    if (it != _clips.end()) return it->second;
    // Not fatal: the null goes on to PlaySource, which logs an error and returns 0.
    Engine::Debug::LogWarning("AudioController: no clip named \"" + std::string(audioClipName) + "\"");
    return nullptr;
}

void AudioController::OnSceneLoadStartedHandler(std::string_view) {
    // Must come before the lists are cleared, as it walks them to find the sources. Each stop
    // holds its own Ref, and RemoveSource destroys a source even when it is no longer listed, so
    // clearing the lists doesn't cancel the stops. Music is left alone.
    Stop(0);
    _audioSourcesList.clear();
    _pausedSourcesList.clear();
}

void AudioController::OnSceneLoadEndedHandler(bool, std::string_view) {
    _audioContainerGO.Reset(CreateSoundHolder());
}

}  // namespace AppCore
