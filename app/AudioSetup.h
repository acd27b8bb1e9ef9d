#pragma once

#include <memory>

namespace Engine {
class AudioBackend;
struct MixerSettings;
}  // namespace Engine

namespace Vantora::App {

// Where this run's sounds go: the mixer when a sound device opens, else (and always when headless)
// the silent recorder; a run without a device says so once in the log and plays on.
std::unique_ptr<Engine::AudioBackend> OpenAudio(bool headless, const Engine::MixerSettings& mixer);

}  // namespace Vantora::App
