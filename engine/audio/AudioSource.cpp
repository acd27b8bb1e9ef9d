/*
 * Turns calls on a source into playback state and backend commands keyed by its instance id. The
 * clip, flags and position live here and advance with or without a backend, so game code sees the
 * same timing when nothing is heard. Play and PlayOneShot open the voice, and Pause, loop and
 * volume changes reach the backend only while it is open. Volume, mute and group changes share one
 * path: note the audible level, change the state, then let SetAudible compare.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

// NaN reads as silence.
float Clamp01(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

// The mixer's faders: one pair for the program, like the sound device behind them.
float g_groupVolumes[2] = {1.0f, 1.0f};

}  // namespace

void AudioSource::setGroup(AudioGroup group) {
    float before = audibleVolume();
    _group = group;
    SetAudible(before);
}

void AudioSource::SetGroupVolume(AudioGroup group, float volume) {
    // Old levels are gathered before the fader moves, since audibleVolume reads the shared fader
    // and would otherwise compare equal and send nothing. At volume 0.5, a fader going from 1 to
    // 0.4 takes a source from 0.5 to 0.2.
    std::vector<std::pair<AudioSource*, float>> sources;
    for (AudioSource* source : FindObjectsOfType<AudioSource>())
        if (source->_group == group) sources.emplace_back(source, source->audibleVolume());
    g_groupVolumes[static_cast<int>(group)] = Clamp01(volume);
    for (auto& [source, before] : sources) source->SetAudible(before);
}

float AudioSource::GroupVolume(AudioGroup group) {
    return g_groupVolumes[static_cast<int>(group)];
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    // A paused clip still counts as _playing, so it is stopped too. Stop also silences the
    // one-shots; with no clip under way they go on.
    if (_playing) Stop();
    _clip = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
    if (loop == _loop) return;
    _loop = loop;
    AudioBackend* backend = AudioBackend::Current();
    if (_voiceOpen && backend) backend->SetLoop(GetInstanceID(), _loop);
}

void AudioSource::setVolume(float volume) {
    float before = audibleVolume();
    _volume = Clamp01(volume);
    SetAudible(before);
}

void AudioSource::setMute(bool mute) {
    float before = audibleVolume();
    _mute = mute;
    SetAudible(before);
}

// The backend hears only changes it can hear.
void AudioSource::SetAudible(float before) {
    AudioBackend* backend = AudioBackend::Current();
    if (_voiceOpen && backend && audibleVolume() != before)
        backend->SetVolume(GetInstanceID(), audibleVolume());
}

void AudioSource::Play() {
    if (!CanPlay(_clip)) return;
    _playing = true;
    _paused = false;
    _time = 0;
    _voiceOpen = true;
    if (AudioBackend* backend = AudioBackend::Current())
        backend->Play(GetInstanceID(), _clip, _loop, audibleVolume());
}

void AudioSource::Pause() {
    if (!_voiceOpen || _paused) return;
    _paused = true;
    if (AudioBackend* backend = AudioBackend::Current()) backend->Pause(GetInstanceID());
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    if (AudioBackend* backend = AudioBackend::Current()) backend->UnPause(GetInstanceID());
}

void AudioSource::Stop() {
    // Read before the flags are cleared, so stopping or disabling a source with no open voice
    // sends nothing.
    bool wasOpen = _voiceOpen;
    _playing = _paused = _voiceOpen = false;
    _time = 0;
    AudioBackend* backend = AudioBackend::Current();
    if (wasOpen && backend) backend->Stop(GetInstanceID());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!CanPlay(clip)) return;
    _voiceOpen = true;
    if (AudioBackend* backend = AudioBackend::Current())
        backend->PlayOneShot(GetInstanceID(), clip, audibleVolume(), Clamp01(volumeScale));
}

bool AudioSource::CanPlay(const std::shared_ptr<AudioClip>& clip) const {
    const std::string& owner = gameObject() ? gameObject()->name() : name();
    if (!clip) {
        Debug::LogWarning("AudioSource on " + owner + ": no clip to play");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on " + owner + ": a disabled source cannot play " + clip->name());
        return false;
    }
    return true;
}

void AudioSource::Update() {
    if (!isPlaying()) return;
    _time += Time::unscaledDeltaTime();
    // _clip is set here: Play refuses a null clip, and setClip stops playback before swapping it.
    float length = _clip->length();
    if (_time < length) return;
    // The remainder keeps the overshoot: a 2 s clip reaching 2.3 s resumes at 0.3 s. A zero-length
    // loop ends instead, as fmod by 0 would make the position NaN.
    if (_loop && length > 0) {
        _time = std::fmod(_time, length);
    } else {
        // The backend's copy ends on its own; one-shots may still sound, so the voice stays open.
        _playing = false;
        _time = 0;
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Engine
