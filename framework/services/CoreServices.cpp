#include "framework/services/CoreServices.h"

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "framework/scenes/LoadingCanvas.h"
#include "framework/scenes/SceneManager.h"

namespace AppCore {

CoreServices::CoreServices(CoreServicesSettings settings) : _settings(std::move(settings)) {}

void CoreServices::StartLoad(Engine::Behaviour& caller) {
    // Each service wakes as it is made, so it can use the ones made before it.
    for (const Engine::Prefab& service : _settings.services) {
        Engine::GameObject* go = Engine::Object::Instantiate(service);
        if (go && !go->transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(go);
    }
    // Comes after the services because the loading screen subscribes to the scene service's events
    // as it wakes.
    caller.StartRoutine(LoadRoutine());
}

// Both templates are prefabs that content/ builds from startup.json, read and checked with the rest
// of the scene data before the first frame: there is no resource file to load, so no settings asset
// and nothing to wait for.
Engine::Routine CoreServices::LoadRoutine() {
    if (Engine::GameObject* canvas = Engine::Object::Instantiate(_settings.loadingCanvas)) {
        _loadingCanvas = canvas->GetComponentInChildren<LoadingCanvas>(true);
        if (!_loadingCanvas) Engine::Debug::LogError("The loading-screen template has no LoadingCanvas");
    }
    if (Engine::GameObject* events = Engine::Object::Instantiate(_settings.eventSystem)) {
        _eventSystem = events->GetComponentInChildren<Engine::EventSystem>(true);
        if (!_eventSystem) Engine::Debug::LogError("The event-system template has no EventSystem");
        if (!events->transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(events);
    }
    // The body has no wait, so this statement is what makes the function a coroutine.
    co_return;
}

// The initializer waits for this with no time limit, so both templates must contain their
// component.
bool CoreServices::IsLoaded() const {
    return SceneManager::Instance.Exists() && _loadingCanvas && _eventSystem;
}

}  // namespace AppCore
