#pragma once

#include "game/audio/SoundType.h"

namespace Vantora {

// What the game asks of its sound controller.
class ISoundController {
public:
    virtual ~ISoundController() = default;

    virtual void PlaySound(SoundType soundType) = 0;
    virtual void PlaySound(SoundType soundType, float volume) = 0;
    virtual void StopSound(SoundType soundType, float delay) = 0;
    virtual bool IsPlaying(SoundType soundType) = 0;
    // Dedicated sources: continuous sounds whose volume follows the game.
    virtual void PlayCustomSound(SoundType soundType) = 0;
    virtual void StopCustomAudioSource(SoundType soundType) = 0;
    // t from 0 to 1 maps to the row's volume range.
    virtual void SetSoundVolume(SoundType soundType, float t) = 0;
    virtual void SoundEnabled(bool enabled) = 0;
    virtual void SetPause(bool paused) = 0;
    // A run of a stepped sound (rings in a row) is broken: the next one starts from the bottom.
    virtual void EndRun(SoundType soundType) = 0;
};

// The controller that answers until the real one is in the scene: silent, playing nothing. Test
// doubles build on it.
class NullSoundController : public ISoundController {
public:
    void PlaySound(SoundType) override {}
    void PlaySound(SoundType, float) override {}
    void StopSound(SoundType, float) override {}
    bool IsPlaying(SoundType) override { return false; }
    void PlayCustomSound(SoundType) override {}
    void StopCustomAudioSource(SoundType) override {}
    void SetSoundVolume(SoundType, float) override {}
    void SoundEnabled(bool) override {}
    void SetPause(bool) override {}
    void EndRun(SoundType) override {}
};

}  // namespace Vantora
