#pragma once

#include <memory>
#include <vector>

#include "game/audio/SoundType.h"

namespace Engine {
class AudioClip;
}

namespace Vantora {

// One row of the sound table: which clip a sound type plays and how loud. Rows with a dedicated
// source (continuous sounds such as wind) also give the volumes a gameplay value of 0 and 1 maps to.
struct SoundData {
    SoundType _soundType{};
    std::shared_ptr<Engine::AudioClip> _audioClip;
    bool _customAudioSource = false;
    float _volume = 0;
    float _minVolume = 0;
    float _maxVolume = 1;
    bool _loop = false;
    bool _playFromStart = false;
    // Clips for a run of quick repeats, each a step higher than the last; the run climbs through
    // them after _audioClip and stays on the last. Empty: the sound never changes.
    std::vector<std::shared_ptr<Engine::AudioClip>> _runSteps;

    SoundType soundType() const { return _soundType; }
    const std::shared_ptr<Engine::AudioClip>& audioClip() const { return _audioClip; }
    bool customAudioSource() const { return _customAudioSource; }
    float volume() const { return _volume; }
    float minVolume() const { return _minVolume; }
    float maxVolume() const { return _maxVolume; }
    bool loop() const { return _loop; }
    bool playFromStart() const { return _playFromStart; }

    template <typename V>
    void Fields(V& v) {
        v("_soundType", _soundType);
        v("_audioClip", _audioClip);
        v.Optional("_customAudioSource", _customAudioSource);
        v("_volume", _volume, 0, 1);
        v.Optional("_minVolume", _minVolume, 0, 1);
        v.Optional("_maxVolume", _maxVolume, 0, 1);
        v.Optional("_loop", _loop);
        v.Optional("_playFromStart", _playFromStart);
        v.Optional("_runSteps", _runSteps);
    }
};

}  // namespace Vantora
