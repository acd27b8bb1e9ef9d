#pragma once

#include <memory>

namespace Engine {
class AudioBackend;
struct MixerSettings;
}  // namespace Engine

namespace Vantora::App {

struct SoundsData;

// Where this run's sounds go: the mixer when a sound device opens, else (and always when headless)
// the silent recorder; a run without a device says so once in the log and plays on.
std::unique_ptr<Engine::AudioBackend> OpenAudio(bool headless, const Engine::MixerSettings& mixer);

// The audio service on its own object, with every rendered clip in its catalogue (and readied in the
// backend), keeping the sound table for the Main scene.
void CreateAudioService(const SoundsData& sounds);

// The game's sound controller in the Main scene, from the table the audio service keeps.
void BuildSoundController();

}  // namespace Vantora::App
