#pragma once

#include "engine/core/Event.h"
#include "framework/scenes/SceneName.h"

namespace AppCore {

// The scene service as the rest of the game reaches it (SceneManager::Instance).
class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    // The engine's active scene; InitScene while it has no member's name.
    virtual SceneName CurrentScene() const = 0;
    virtual Engine::Event<SceneName>& OnSceneLoadStartedEvent() = 0;
    // Progress of an asynchronous change, 0 to 1.
    virtual Engine::Event<float>& OnSceneLoadPercentChangedEvent() = 0;
    virtual Engine::Event<LoadSceneResult, SceneName>& OnSceneLoadEndedEvent() = 0;
    virtual void ChangeScene(SceneName sceneName, bool async) = 0;
};

// Answers while no scene service exists: no scene changes, and events nobody raises.
class NullSceneManager final : public ISceneManager {
public:
    SceneName CurrentScene() const override { return SceneName::InitScene; }
    Engine::Event<SceneName>& OnSceneLoadStartedEvent() override { return _started; }
    Engine::Event<float>& OnSceneLoadPercentChangedEvent() override { return _percent; }
    Engine::Event<LoadSceneResult, SceneName>& OnSceneLoadEndedEvent() override { return _ended; }
    void ChangeScene(SceneName, bool) override {}

private:
    Engine::Event<SceneName> _started;
    Engine::Event<float> _percent;
    Engine::Event<LoadSceneResult, SceneName> _ended;
};

// Listener roles for the three scene-change moments.
class ISceneLoadStartedListener {
public:
    virtual ~ISceneLoadStartedListener() = default;
    virtual void OnSceneLoadStartedHandler(SceneName sceneName) = 0;
};
class ISceneLoadPercentChangedListener {
public:
    virtual ~ISceneLoadPercentChangedListener() = default;
    virtual void OnSceneLoadPercentChangedHandler(float percent) = 0;
};
class ISceneLoadEndedListener {
public:
    virtual ~ISceneLoadEndedListener() = default;
    virtual void OnSceneLoadEndedHandler(LoadSceneResult loadSceneResult, SceneName sceneName) = 0;
};

}  // namespace AppCore
