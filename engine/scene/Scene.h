#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class GameObject;
class Transform;

class Scene {
public:
    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }
    int loadIndex() const { return _loadIndex; }
    const std::vector<Transform*>& rootTransforms() const { return _roots; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class WorldState;
    friend class Transform;
    std::string _name;
    std::vector<Transform*> _roots;
    bool _loaded = false;
    int _loadIndex = 0;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load or unload; completes over a few frames.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    Event<AsyncOperation&> completed;

private:
    friend class WorldState;
    float _progress = 0;
    bool _done = false;
};

// Scenes are builders registered by name. A single load replaces every loaded scene but the
// persistent one ("DontDestroyOnLoad").
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Inside a frame the load finishes at the end of it; outside, at once.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
    // Moves a root object into the persistent scene.
    static void DontDestroyOnLoad(GameObject* gameObject);
};

}  // namespace Engine
