/*
 * Changes scenes and raises the events that the loading screen follows. A direct change raises
 * start and end within ChangeScene, while an asynchronous one leaves progress and end to a
 * routine. _loadRoutine is set only while such a routine is under way, which is how the next call
 * knows there is one to interrupt.
 */
#include "framework/scenes/SceneManager.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace AppCore {

void SceneManager::Awake() {
    Instance.Claim(*this, DuplicateRemoval::SceneObject);
}

SceneName SceneManager::CurrentScene() const {
    SceneName name = SceneName::InitScene;
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    if (!active || !Engine::ParseName(active->name(), name))
        Engine::Debug::LogError("The active scene '" + (active ? active->name() : std::string()) +
                                "' is not one of the game's scenes");
    return name;
}

void SceneManager::ChangeScene(SceneName sceneName, bool async) {
    // Closes the pending change before announcing the new one, so listeners get Interrupted first
    // and then a fresh start.
    if (_loadRoutine) {
        StopRoutine(*_loadRoutine);
        _loadRoutine.reset();
        _onSceneLoadEndedEvent.Invoke(LoadSceneResult::Interrupted, sceneName);
    }
    _onSceneLoadStartedEvent.Invoke(sceneName);
    if (!async) {
        Engine::SceneManager::LoadScene(Engine::NameOf(sceneName));
        _onSceneLoadEndedEvent.Invoke(LoadSceneResult::Success, sceneName);
        return;
    }
    // The routine runs up to its first wait inside StartRoutine, so the id is stored only while it
    // still runs.
    _loadRoutine = 0;
    Engine::RoutineId id = StartRoutine(LoadAsyncScene(sceneName));
    if (_loadRoutine) _loadRoutine = id;
}

Engine::Routine SceneManager::LoadAsyncScene(SceneName sceneName) {
    std::shared_ptr<Engine::AsyncOperation> load =
        Engine::SceneManager::LoadSceneAsync(Engine::NameOf(sceneName));
    while (!load->isDone()) {
        _onSceneLoadPercentChangedEvent.Invoke(load->progress());
        co_await Engine::NextFrame();
    }
    // Cleared before the event, so a listener that changes scene from it does not interrupt a load
    // that is already done.
    _loadRoutine.reset();
    _onSceneLoadEndedEvent.Invoke(LoadSceneResult::Success, sceneName);
}

}  // namespace AppCore
