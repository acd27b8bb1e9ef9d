/*
 * Picks the audio backend by trying the mixer first and falling through to the recorder, so a
 * headless run opens no mixer and a failed open costs only a warning.
 */
#include "app/AudioSetup.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"

namespace Vantora::App {

std::unique_ptr<Engine::AudioBackend> OpenAudio(bool headless, const Engine::MixerSettings& mixer) {
    if (!headless) {
        std::string error;
        if (auto backend = Engine::OpenMixerAudioBackend(mixer, error)) return backend;
        Engine::Debug::LogWarning("Audio: " + error + "; the game plays on without sound");
    }
    return std::make_unique<Engine::RecordingAudioBackend>();
}

}  // namespace Vantora::App
