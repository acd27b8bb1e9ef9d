#pragma once

#include "engine/audio/MixerAudioBackend.h"

namespace Vantora::Content {

class Library;

// sounds.json "mixer": how the sound device is driven, read before the device opens.
Engine::MixerSettings ReadMixerSettings(const Library& library);

}  // namespace Vantora::Content
