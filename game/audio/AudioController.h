#pragma once

#include "game/audio/SoundType.h"

namespace Vantora {

// The game's sound controller. Until sounds are in the scene, Instance is none and calls are skipped.
class AudioController {
public:
    static AudioController* Instance;
    virtual ~AudioController() = default;

    virtual void PlaySound(SoundType soundType) = 0;
    virtual void StopSound(SoundType soundType, float delay = 0.0f) = 0;
    virtual void SoundEnabled(bool enabled) = 0;
};

}  // namespace Vantora
