#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/services/ServiceInstance.h"
#include "game/audio/ISoundController.h"
#include "game/audio/SoundData.h"
#include "game/flow/IGameStateTrackable.h"

namespace Engine {
class AudioSource;
}

namespace AppCore {
class ITimeManager;
}

namespace Vantora {

// The sound controller's scene data: its broadcast order, the sound table (lookups take the first row
// of a type), the background music and how long dedicated-source fades take.
struct AudioControllerData {
    // Scene data
    int32_t _order = 0;
    std::vector<SoundData> _soundDatas;
    SoundData _bgSoundData;
    float _fadeDuration = 0;
    // Seconds of game time after which a stepped sound's run is over.
    float _runGap = 0;

    template <typename V>
    void Fields(V& v) {
        v.Order("AudioController", _order);
        v("_soundDatas", _soundDatas);
        v("_bgSoundData", _bgSoundData);
        v("_fadeDuration", _fadeDuration, 0, 60);
        v("_runGap", _runGap, 0, 60);
    }
};

// What the controller did with a sound, for automation and tests.
enum class SoundAction : int32_t { Play, Stop, Volume };
struct SoundEvent {
    SoundType sound;
    SoundAction action;
    float volume;
    int step = 0;  // how far up its run a stepped sound played
};
const char* ToString(SoundAction action);

// The game's sound controller: plays each sound type's clip from the sound table through the audio
// service, keeps the music going, and gives continuous sounds (wind, ...) dedicated sources whose
// volumes follow the game state and gameplay values.
class AudioController final : public Engine::Behaviour,
                              public AudioControllerData,
                              public ISoundController,
                              public IGameStateTrackable {
public:
    // The live controller; a silent one until the scene has one.
    static inline AppCore::ServiceInstance<ISoundController, NullSoundController> Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlaySound(SoundType soundType) override;
    void PlaySound(SoundType soundType, float volume) override;
    void StopSound(SoundType soundType, float delay) override;
    bool IsPlaying(SoundType soundType) override;
    void PlayCustomSound(SoundType soundType) override;
    void StopCustomAudioSource(SoundType soundType) override;
    void SetSoundVolume(SoundType soundType, float t) override;
    void SoundEnabled(bool enabled) override;
    void SetPause(bool paused) override;
    void EndRun(SoundType soundType) override;

    int32_t Order() const override { return _order; }
    void SetGameState(GameState gameState) override;

    // The first dedicated source of the type, or none.
    Engine::AudioSource* CustomSource(SoundType soundType) const;
    int CustomSourceCount() const { return static_cast<int>(_audioSourcesList.size()); }
    // What was played, stopped and faded since the last call; the oldest go first past a few thousand.
    std::vector<SoundEvent> TakeSoundEvents();

private:
    const SoundData* Row(SoundType soundType);
    void MakeCustomSource(const SoundData& row, bool start);
    void Record(SoundType sound, SoundAction action, float volume, int step = 0);
    // The clip a stepped sound plays now, moving its run on; `step` says how far up.
    const std::shared_ptr<Engine::AudioClip>& RunClip(const SoundData& row, int& step);
    void ForEachCustomSource(void (*action)(Engine::AudioSource*));

    std::vector<std::pair<SoundType, Engine::Ref<Engine::AudioSource>>> _audioSourcesList;
    std::vector<std::pair<SoundType, Engine::Tween>> _sourcesTweens;

    AppCore::ITimeManager* _timeManager = nullptr;
    Engine::EventHandle _pauseHandle = 0;
    std::deque<SoundEvent> _events;
    // The last volume reported per type, so a fade retargeted every frame is reported when it moves.
    std::array<float, kSoundTypeNames.size()> _reportedVolume{};
    std::bitset<kSoundTypeNames.size()> _volumeReported;
    std::bitset<kSoundTypeNames.size()> _warnedNoRow;
    // Per sound type: the step its run reached and when it last played (game seconds; < 0: no run).
    std::array<int, kSoundTypeNames.size()> _runStep{};
    std::array<float, kSoundTypeNames.size()> _runLastPlayed = MakeNoRuns();
    static std::array<float, kSoundTypeNames.size()> MakeNoRuns() {
        std::array<float, kSoundTypeNames.size()> none;
        none.fill(-1);
        return none;
    }
};

}  // namespace Vantora
