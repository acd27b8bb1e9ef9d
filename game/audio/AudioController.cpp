/*
 * Looks up a sound type's row in the sound table and plays it one of two ways: one-off clips
 * through the shared audio service, continuous sounds through audio sources added to this object.
 * Those sources are paired by type with a list of fades, which gameplay values and game states
 * drive. The Sound setting and the pause event decide whether they are muted, held or running.
 * Start creates the sources marked in the table and only then applies the setting. Plays, stops
 * and volume changes of sound types are queued as events until TakeSoundEvents collects them.
 */
#include "game/audio/AudioController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/audio/AudioController.h"
#include "framework/time/TimeManager.h"
#include "game/score/PlayerData.h"

namespace Vantora {

namespace {

// Bounds the queue's memory when nobody collects the events.
constexpr size_t kMaxSoundEvents = 4096;

AppCore::IAudioController& Service() {
    return AppCore::AudioController::Instance.Get();
}

size_t IndexOf(SoundType type) {
    return static_cast<size_t>(type);
}

// A negative value becomes a huge size_t, so one comparison rejects both ends. It has to pass
// before IndexOf is used on the per-type arrays, which have exactly this many slots.
bool Known(SoundType type) {
    return IndexOf(type) < kSoundTypeNames.size();
}

}  // namespace

const char* ToString(SoundAction action) {
    switch (action) {
        case SoundAction::Play:
            return "play";
        case SoundAction::Stop:
            return "stop";
        case SoundAction::Volume:
            return "volume";
    }
    return "";
}

void AudioController::Awake() {
    if (!Instance.Claim(*this, AppCore::DuplicateRemoval::Component)) return;
}

void AudioController::Start() {
    _timeManager = &AppCore::TimeManager::Instance.Get();
    _pauseHandle = _timeManager->OnPauseEvent().Subscribe([this](bool paused) { SetPause(paused); });
    Service().PlayMusic(_bgSoundData._audioClip, 0);
    Service().SetMusicVolume(_bgSoundData._volume, 0);
    for (const SoundData& row : _soundDatas)
        if (row._customAudioSource) MakeCustomSource(row, row._playFromStart);
    // Comes last because it only reaches sources that already exist: one started above while Sound
    // is off is paused here.
    SoundEnabled(PlayerData::Sound());
}

void AudioController::OnDestroy() {
    // The service it subscribed to, if that is still the live one (or the null one it stood for).
    if (_timeManager == &AppCore::TimeManager::Instance.Get())
        _timeManager->OnPauseEvent().Unsubscribe(_pauseHandle);
    for (auto& [type, tween] : _sourcesTweens) tween.Kill();
}

// Scans the table and returns a pointer into it, or null when the type has no row, so callers must
// check. The pointer holds only while _soundDatas is unchanged.
const SoundData* AudioController::Row(SoundType soundType) {
    for (const SoundData& row : _soundDatas)
        if (row._soundType == soundType) return &row;
    // Said once per type: some callers ask every frame.
    if (Known(soundType) && !_warnedNoRow[IndexOf(soundType)]) {
        _warnedNoRow[IndexOf(soundType)] = true;
        const char* name = Engine::NameOf(soundType);
        Engine::Debug::LogError(std::string("Vantora: the sound table has no row for ") +
                                (name ? name : "?"));
    }
    return nullptr;
}

// Volume events are dropped when they differ by less than 0.0001 from the last one reported for
// that type. The comparison is with the last reported value, not the last requested one, so a slow
// drift still shows up once it adds up.
void AudioController::Record(SoundType sound, SoundAction action, float volume, int step) {
    if (action == SoundAction::Volume && Known(sound)) {
        size_t i = IndexOf(sound);
        if (_volumeReported[i] && std::abs(_reportedVolume[i] - volume) < 1e-4f) return;
        _volumeReported[i] = true;
        _reportedVolume[i] = volume;
    }
    if (_events.size() == kMaxSoundEvents) _events.pop_front();
    _events.push_back({sound, action, volume, step});
}

// Hands out events oldest first and each one once. The remembered volumes are not cleared, so an
// unchanged volume is not reported again after a collection.
std::vector<SoundEvent> AudioController::TakeSoundEvents() {
    std::vector<SoundEvent> taken(_events.begin(), _events.end());
    _events.clear();
    return taken;
}

// --- Sounds through the audio service ---

void AudioController::PlaySound(SoundType soundType) {
    if (!PlayerData::Sound()) return;
    if (const SoundData* row = Row(soundType)) PlaySound(soundType, row->_volume);
}

void AudioController::PlaySound(SoundType soundType, float volume) {
    if (!PlayerData::Sound()) return;
    const SoundData* row = Row(soundType);
    if (!row) return;
    int step = 0;
    Service().PlayVolume(RunClip(*row, step), 0, row->_loop, volume);
    Record(soundType, SoundAction::Play, volume, step);
}

// Picks the clip by how far the run has climbed. With three _runSteps, five quick plays give steps
// 0, 1, 2, 3, 3: _audioClip, then _runSteps[0], [1], [2] and [2] again. It changes the run's
// state, so call it once per actual play. The returned reference points into the row.
const std::shared_ptr<Engine::AudioClip>& AudioController::RunClip(const SoundData& row, int& step) {
    step = 0;
    if (row._runSteps.empty() || !Known(row._soundType)) return row._audioClip;
    const size_t i = IndexOf(row._soundType);
    const float now = Engine::Time::time();
    // The gap is measured from the previous play, not from the start of the run, so a run lasts as
    // long as the plays keep coming. A gap of exactly _runGap still continues it.
    const bool running = _runLastPlayed[i] >= 0 && now - _runLastPlayed[i] <= _runGap;
    step = running ? std::min(_runStep[i] + 1, static_cast<int>(row._runSteps.size())) : 0;
    _runStep[i] = step;
    _runLastPlayed[i] = now;
    return step == 0 ? row._audioClip : row._runSteps[static_cast<size_t>(step) - 1];
}

// The -1 fails the running test in RunClip, so the next play is step 0 even if it comes within
// _runGap.
void AudioController::EndRun(SoundType soundType) {
    if (!Known(soundType)) return;
    _runLastPlayed[IndexOf(soundType)] = -1;
    _runStep[IndexOf(soundType)] = 0;
}

void AudioController::StopSound(SoundType soundType, float delay) {
    if (!PlayerData::Sound()) return;
    const SoundData* row = Row(soundType);
    if (!row) return;
    // Recorded only when the service answers that the stop applied, so the events don't list stops
    // that did nothing.
    if (Service().Stop(row->_audioClip, delay)) Record(soundType, SoundAction::Stop, 0);
}

bool AudioController::IsPlaying(SoundType soundType) {
    const SoundData* row = Row(soundType);
    return row && Service().IsSoundPlaying(row->_audioClip);
}

// --- Dedicated sources ---

void AudioController::MakeCustomSource(const SoundData& row, bool start) {
    auto* source = gameObject()->AddComponent<Engine::AudioSource>();
    source->setClip(row._audioClip);
    source->setVolume(row._volume);
    source->setLoop(row._loop);
    // Muted too while Sound is off, so not one buffer of it reaches the device before the pause.
    source->setMute(!PlayerData::Sound());
    // Started even with Sound off, but muted; only an audible start is recorded.
    if (start) {
        source->Play();
        if (PlayerData::Sound()) Record(row._soundType, SoundAction::Play, row._volume);
    }
    _audioSourcesList.emplace_back(row._soundType, source);
    // The empty fade is a placeholder: SetGameState walks _sourcesTweens to restore volumes, so a
    // source whose type is not in that list would be passed over.
    _sourcesTweens.emplace_back(row._soundType, Engine::Tween());
}

// Adds the source without calling Play on it. SetPause(false) starts it if Sound is on and it is
// not yet playing.
void AudioController::PlayCustomSound(SoundType soundType) {
    if (const SoundData* row = Row(soundType)) MakeCustomSource(*row, false);
}

Engine::AudioSource* AudioController::CustomSource(SoundType soundType) const {
    for (const auto& [type, source] : _audioSourcesList)
        if (type == soundType) return source.get();
    return nullptr;
}

// Removes the first source of the type together with its fade. Only the component is destroyed,
// since the game object is the controller's own. Without such a source nothing happens and nothing
// is recorded.
void AudioController::StopCustomAudioSource(SoundType soundType) {
    auto source = std::find_if(_audioSourcesList.begin(), _audioSourcesList.end(),
                               [&](const auto& pair) { return pair.first == soundType; });
    if (source == _audioSourcesList.end()) return;
    if (Engine::AudioSource* s = source->second.get()) {
        s->Stop();
        Engine::Object::Destroy(s);
    }
    _audioSourcesList.erase(source);
    auto fade = std::find_if(_sourcesTweens.begin(), _sourcesTweens.end(),
                             [&](const auto& pair) { return pair.first == soundType; });
    if (fade != _sourcesTweens.end()) {
        // Killed before it is dropped, so it can't go on changing the volume of a destroyed
        // source.
        fade->second.Kill();
        _sourcesTweens.erase(fade);
    }
    Record(soundType, SoundAction::Stop, 0);
}

// Clamps t, then maps it into the row's range: with volumes 0.2 to 0.8, a t of 0.5 fades to 0.5.
// The old fade is killed first, so two fades never pull one source in different directions.
// Calling it every frame restarts the fade each time.
void AudioController::SetSoundVolume(SoundType soundType, float t) {
    const SoundData* row = Row(soundType);
    if (!row) return;
    float target = Engine::Mathf::Lerp(row->_minVolume, row->_maxVolume, Engine::Mathf::Clamp01(t));
    auto fade = std::find_if(_sourcesTweens.begin(), _sourcesTweens.end(),
                             [&](const auto& pair) { return pair.first == soundType; });
    if (fade != _sourcesTweens.end()) {
        fade->second.Kill();
        _sourcesTweens.erase(fade);
    }
    Engine::AudioSource* source = CustomSource(soundType);
    if (!source) return;
    _sourcesTweens.emplace_back(soundType, Engine::AudioTweens::Fade(source, target, _fadeDuration));
    // The event carries the volume the fade is heading for, not the one heard now.
    Record(soundType, SoundAction::Volume, target);
}

void AudioController::ForEachCustomSource(void (*action)(Engine::AudioSource*)) {
    for (const auto& [type, source] : _audioSourcesList)
        if (source) action(source.get());
}

void AudioController::SoundEnabled(bool enabled) {
    for (const auto& [type, source] : _audioSourcesList)
        if (source) source->setMute(!enabled);
    // Turning Sound on while time is stopped only unmutes; the sources stay held until
    // SetPause(false) releases them.
    if (enabled && Engine::Time::timeScale() > 0)
        ForEachCustomSource([](Engine::AudioSource* s) { s->UnPause(); });
    else
        ForEachCustomSource([](Engine::AudioSource* s) { s->Pause(); });
}

void AudioController::SetPause(bool paused) {
    if (paused) {
        if (!PlayerData::Sound()) return;
        Service().Pause(0);
        ForEachCustomSource([](Engine::AudioSource* s) { s->Pause(); });
        return;
    }
    // Resumed even with Sound turned off during the pause (they stay muted and finish): held
    // sounds would otherwise wait in the paused list and come back at the next pause's end.
    Service().UnPause(0, false);
    // With Sound off the dedicated sources stay held; SoundEnabled(true) releases them later.
    if (!PlayerData::Sound()) return;
    for (const auto& [type, source] : _audioSourcesList) {
        if (!source) continue;
        source->UnPause();
        // Still silent after UnPause means there was nothing to resume, as with a source that was
        // added but never started, so it is played from here.
        if (!source->isPlaying()) {
            source->Play();
            Record(type, SoundAction::Play, source->volume());
        }
    }
}

void AudioController::SetGameState(GameState gameState) {
    switch (gameState) {
        case GameState::WaitingInput:
        case GameState::Win:
        case GameState::Lose:
            if (!PlayerData::Sound()) return;
            for (auto& [type, fade] : _sourcesTweens) {
                // The fade must end before the volume is set, or its next update would overwrite
                // the row's base volume. The killed entry stays in the list as the type's
                // placeholder.
                fade.Kill();
                const SoundData* row = Row(type);
                Engine::AudioSource* source = CustomSource(type);
                if (!row || !source) continue;
                source->setVolume(row->_volume);
                Record(type, SoundAction::Volume, row->_volume);
            }
            break;
        case GameState::Gameplay:
            if (!PlayerData::Sound()) return;
            // A t of 0 fades each dedicated sound to its _minVolume, from where gameplay values
            // raise it.
            for (const SoundData& row : _soundDatas)
                if (row._customAudioSource) SetSoundVolume(row._soundType, 0);
            break;
        case GameState::Pause:
        case GameState::Tutorial:
            break;
    }
}

}  // namespace Vantora
