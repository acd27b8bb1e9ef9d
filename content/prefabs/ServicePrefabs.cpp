// The framework services: one object each, made before any scene.
#include <string>

#include "content/Library.h"
#include "content/Prefabs.h"
#include "engine/scene/GameObject.h"
#include "framework/data/DataManager.h"
#include "framework/data/EncryptedPrefsSecret.h"
#include "framework/input/InputController.h"
#include "framework/logging/LogManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/time/TimeManager.h"

namespace Vantora::Content {

Engine::GameObject* BuildLogManager(const Library&, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("LogManager", parent);
    go->AddComponent<AppCore::LogManager>();
    return go;
}

// The secret is loaded before the object is made. If the load fails, DataError leaves with the
// loader's own message and no "DataManager" object has been created yet, so there is nothing to
// take down again.
Engine::GameObject* BuildDataManager(const Library& library, Engine::Transform* parent) {
    // The tamper-check texts may come from the environment instead of the file, and are never logged.
    AppCore::EncryptedPrefsSecret secret;
    std::string error;
    if (!AppCore::LoadEncryptedPrefsSecret(library.dir() + "/encrypted_prefs.json", secret, error))
        throw DataError(error);
    auto* go = Engine::GameObject::Create("DataManager", parent);
    // The secret goes in through the component's constructor, so the manager has it from its first
    // moment and needs no later setter call.
    go->AddComponent<AppCore::DataManager>(secret);
    return go;
}

Engine::GameObject* BuildSceneManager(const Library&, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("SceneManager", parent);
    go->AddComponent<AppCore::SceneManager>();
    return go;
}

// Unlike the log, scene and time managers, this one has settings. Read fills an existing component
// in place, so the component is added first and then handed over by reference together with its
// object.
Engine::GameObject* BuildInputController(const Library& library, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("InputController", parent);
    library.Read(library.File("controls.json").Field("inputController"),
                 *go->AddComponent<AppCore::InputController>(), go);
    return go;
}

Engine::GameObject* BuildTimeManager(const Library&, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("TimeManager", parent);
    go->AddComponent<AppCore::TimeManager>();
    return go;
}

}  // namespace Vantora::Content
