#include "app/AudioSetup.h"

#include "app/SoundsLoader.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/audio/AudioController.h"
#include "game/audio/AudioController.h"

namespace Vantora::App {

namespace {

// The sound table, carried from start-up to the Main scene on the audio service's object.
class SoundTable final : public Engine::Component {
public:
    AudioControllerData data;
};

}  // namespace

std::unique_ptr<Engine::AudioBackend> OpenAudio(bool headless, const Engine::MixerSettings& mixer) {
    if (!headless) {
        std::string error;
        if (auto backend = Engine::OpenMixerAudioBackend(mixer, error)) return backend;
        Engine::Debug::LogWarning("Audio: " + error + "; the game plays on without sound");
    }
    return std::make_unique<Engine::RecordingAudioBackend>();
}

void CreateAudioService(const SoundsData& sounds) {
    Engine::GameObject* go = Engine::GameObject::Create("AudioController");
    auto* service = go->AddComponent<AppCore::AudioController>();
    Engine::AudioBackend* backend = Engine::AudioBackend::Current();
    for (const auto& clip : sounds.clips) {
        service->AddClip(clip);
        if (backend) backend->Preload(clip);
    }
    go->AddComponent<SoundTable>()->data = sounds.controller;
}

void BuildSoundController() {
    auto* table = Engine::FindObjectOfType<SoundTable>();
    if (!table) {
        Engine::Debug::LogError("Vantora: no sound table was loaded; the game is silent");
        return;
    }
    auto* controller = Engine::GameObject::Create("SoundController")->AddComponent<AudioController>();
    static_cast<AudioControllerData&>(*controller) = table->data;
}

}  // namespace Vantora::App
