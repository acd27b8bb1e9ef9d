#pragma once

// The scene bookkeeping behind a World, shared by the scene classes' .cpp files only: objects and
// scenes, the lifecycle and update lists, deferred destroys and routines. Game code goes through
// GameObject, Component, Behaviour, Transform and SceneManager instead; never include this from a
// public header.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

class Behaviour;

// The lists of components the player loop updates every frame, in the order it runs them. Each
// indexes the world's lists and a component's place in them (Component::_slot).
enum UpdateList : int {
    kFixedUpdateList = 0,
    kUpdateList = 1,
    kLateUpdateList = 2,
    kUpdateListCount = 3,
};

class WorldState {
public:
    // Reads the frame count and the clocks from `time` (the world's) to wake routines.
    explicit WorldState(const TimeState& time);
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    // The current world's, or none.
    static WorldState* Current();

    using SearchEntry = World::SearchEntry;

    // ----- objects and components
    GameObject* CreateGameObject(std::string name, Transform* parent);
    void Attach(GameObject* go, std::unique_ptr<Component> component);
    void SetActive(GameObject* go, bool active);
    void SetEnabled(Component* c, bool enabled);
    void SetUpdatesPaused(Component* c, bool paused);
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    void Reparent(Transform* t, Transform* newParent);
    void HoldActivation();
    void ReleaseActivation();
    size_t objectCount() const { return _objects.size(); }

    // ----- routines
    RoutineId StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component* owner);
    size_t routineCount() const;
    struct RoutineState;  // shared with the routine awaiters

    // ----- scenes
    void RegisterScene(const std::string& name, SceneManager::Builder builder);
    bool HasScene(const std::string& name) const { return _sceneBuilders.count(name) != 0; }
    void LoadScene(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    Scene* activeScene() const { return _activeScene; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    int sceneCount() const;
    void DontDestroyOnLoad(GameObject* go);
    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // ----- search
    const std::vector<SearchEntry>& SearchOrder() const;
    void MarkSearchDirty() { _searchDirty = true; }

    // ----- the player loop's steps, run by the World
    void BeginFrame() { _inFrame = true; }
    bool inFrame() const { return _inFrame; }
    void RunPendingStarts();
    void RunList(UpdateList list);
    void ResumeRoutines(bool endOfFrame);
    // Deferred destroys and scene loads, then the frame's dead objects are freed.
    void EndFrame();
    // Unloads every scene, last-loaded first, and frees all objects and routines.
    void TearDown();

private:
    struct PendingSceneOp;

    void CollectActive(GameObject* go, std::vector<SearchEntry>& out) const;
    void Reconcile(Component* c);
    void ReconcileObject(GameObject* go);
    void UpdateActiveFlags(GameObject* go, std::vector<GameObject*>& changed);
    void ApplyActivityChange(GameObject* go);
    void Register(Component* c);
    void Unregister(Component* c);
    void DestroyRoutine(size_t index);
    void RemoveFromParentOrScene(Transform* t);
    void SetSceneRecursive(Transform* t, Scene* scene);
    void DoLoadScene(const std::string& name, LoadSceneMode mode, const std::shared_ptr<AsyncOperation>& op);
    void DoUnloadScene(Scene* scene);
    void ProcessSceneOps();
    // An operation refused at once: already done, and its completed event never runs.
    static std::shared_ptr<AsyncOperation> FinishedOperation();
    static void Complete(AsyncOperation& op);
    void FlushGraveyard();
    Scene* NewScene(const std::string& name);

    const TimeState& _time;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _persistent = nullptr;
    Scene* _activeScene = nullptr;
    Scene* _buildTarget = nullptr;
    int _nextSceneIndex = 0;
    std::unordered_map<std::string, SceneManager::Builder> _sceneBuilders;
    std::vector<PendingSceneOp> _sceneOps;

    std::vector<Component*> _lists[kUpdateListCount];
    std::vector<uint8_t> _paused[kUpdateListCount];  // beside each entry, so skipping one does not touch it
    size_t _holes[kUpdateListCount] = {0, 0, 0};
    int _iterating[kUpdateListCount] = {0, 0, 0};
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<std::unique_ptr<Object>> _graveyard;

    int _holdDepth = 0;
    std::vector<Ref<GameObject>> _held;

    std::vector<std::unique_ptr<RoutineState>> _routines;
    RoutineId _nextRoutineId = 0;
    bool _resuming = false;

    bool _inFrame = false;
    mutable std::vector<SearchEntry> _searchOrder;
    mutable bool _searchDirty = true;
};

}  // namespace Engine
