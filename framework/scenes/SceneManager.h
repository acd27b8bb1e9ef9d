#pragma once

#include <optional>

#include "engine/scene/Behaviour.h"
#include "framework/scenes/ISceneManager.h"
#include "framework/services/ServiceInstance.h"

namespace AppCore {

// Switches between the game's scenes, at once or asynchronously with progress, and announces the
// start, progress and end of every change. Lives for the whole run.
class SceneManager final : public Engine::Behaviour, public ISceneManager {
public:
    static inline ServiceInstance<ISceneManager, NullSceneManager> Instance;

    void Awake() override;

    SceneName CurrentScene() const override;
    Engine::Event<SceneName>& OnSceneLoadStartedEvent() override { return _onSceneLoadStartedEvent; }
    Engine::Event<float>& OnSceneLoadPercentChangedEvent() override {
        return _onSceneLoadPercentChangedEvent;
    }
    Engine::Event<LoadSceneResult, SceneName>& OnSceneLoadEndedEvent() override {
        return _onSceneLoadEndedEvent;
    }
    void ChangeScene(SceneName sceneName, bool async) override;

private:
    Engine::Routine LoadAsyncScene(SceneName sceneName);

    std::optional<Engine::RoutineId> _loadRoutine;
    Engine::Event<SceneName> _onSceneLoadStartedEvent;
    Engine::Event<float> _onSceneLoadPercentChangedEvent;
    Engine::Event<LoadSceneResult, SceneName> _onSceneLoadEndedEvent;
};

}  // namespace AppCore
