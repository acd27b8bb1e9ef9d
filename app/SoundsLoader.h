#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/Synth.h"
#include "game/audio/AudioController.h"

namespace Engine {
class AudioClip;
}

namespace Vantora::App {

class DataNode;

// Everything data/sounds.json holds, checked, with every clip already rendered.
struct SoundsData {
    Engine::MixerSettings mixer;
    std::vector<Engine::SynthClip> clipDescriptors;
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    // Its clips are the rendered ones, found by name.
    AudioControllerData controller;
};

// Reads, checks and renders; throws DataError naming the file and field at the first fault.
SoundsData LoadSounds(const std::string& sceneDataDir);
SoundsData LoadSounds(const DataNode& file);

}  // namespace Vantora::App
