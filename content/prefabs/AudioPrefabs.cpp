// The audio service (it lives for the whole run) and the game's sound controller (in the Main scene),
// both from sounds.json.
#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "content/Sounds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/scene/GameObject.h"
#include "framework/audio/AudioController.h"
#include "game/audio/AudioController.h"

namespace Vantora::Content {

Engine::MixerSettings ReadMixerSettings(const Library& library) {
    Engine::MixerSettings mixer;
    library.Read(library.File("sounds.json").Field("mixer"), mixer);
    return mixer;
}

// Every clip in the catalogue by name; a sound device gets them ready ahead of play.
Engine::GameObject* BuildAudioService(const Library& library, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("AudioController", parent);
    auto* service = go->AddComponent<AppCore::AudioController>();
    Engine::AudioBackend* backend = Engine::AudioBackend::Current();
    for (const auto& clip : library.Clips()) {
        service->AddClip(clip);
        if (backend) backend->Preload(clip);
    }
    return go;
}

Engine::GameObject* BuildSoundController(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("SoundController", parent);
    library.Read(library.File("sounds.json").Field("soundController"), *go->AddComponent<AudioController>(),
                 go);
    return go;
}

}  // namespace Vantora::Content
