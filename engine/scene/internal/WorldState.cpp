/*
 * Keeps the scenes, objects, components and routines of one world and runs their lifecycle.
 * Changes of activity, parent or enabled flag end in Reconcile, which compares what a component
 * should be with what it has been told, then registers it for updates or takes it out. World calls
 * the pass methods phase by phase and closes the frame with EndFrame. Callbacks can re-enter this
 * code, so lists are walked by index, removals leave holes or marks, and dead objects wait in a
 * graveyard. Coroutine promises report their waits to routine states, which ResumeRoutines polls.
 */
#include "engine/scene/internal/WorldState.h"

#include <algorithm>
#include <exception>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
// An asynchronous load finishes over this many frames, so a loading screen sees it in progress.
constexpr int kAsyncLoadFrames = 3;
}  // namespace

// A queued load or unload. op is null for a plain LoadScene, and a framesLeft of 0 or 1 means the
// next ProcessSceneOps carries it out.
struct WorldState::PendingSceneOp {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    int framesLeft = 0;
    std::shared_ptr<AsyncOperation> op;
};

// One started routine. root is the outermost coroutine frame, the one to destroy; resume is the
// frame to continue, which may belong to a nested routine. RoutineEntry points here, so the state
// must keep its address while _routines grows.
struct WorldState::RoutineState {
    RoutineId id = 0;
    Ref<Component> owner;
    Routine::Handle root;
    std::coroutine_handle<> resume;
    RoutineWait wait = RoutineWait::NextFrame;
    double wakeTime = 0;
    long long waitFrame = 0;
    std::function<bool()> condition;
    // running protects a frame that is executing from being destroyed; finished is set at the
    // root's final suspend, stopped by a stop request, an exception or a lost owner.
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// The routine whose frame is executing; awaiters record their wait on it.
struct RoutineEntry {
    WorldState::RoutineState* state;
};

WorldState::WorldState(const TimeState& time) : _time(time) {
    // Made first, so it stands at the front of _scenes: searched first and torn down last.
    _persistent = NewScene(kPersistentSceneName);
}

WorldState::~WorldState() = default;

WorldState* WorldState::Current() {
    World* world = World::Current();
    return world ? world->_state.get() : nullptr;
}

void WorldState::TearDown() {
    // Scenes go last-loaded first, running OnDisable/OnDestroy like an unload.
    _sceneOps.clear();
    while (!_scenes.empty()) {
        // The last root is read again each round, since callbacks may add or remove roots while
        // the scene empties.
        Scene* scene = _scenes.back().get();
        while (!scene->_roots.empty()) DestroyImmediate(scene->_roots.back()->gameObject());
        _scenes.pop_back();
    }
    for (size_t i = _routines.size(); i-- > 0;) DestroyRoutine(i);
    FlushGraveyard();
    _objects.clear();
}

void WorldState::EndFrame() {
    // Deferred destroys; destroying may queue more (OnDestroy calling Destroy).
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        // An object queued twice, or already destroyed along with its parent, reads as null here
        // and is passed over.
        if (Object* o = _destroyQueue[i].get()) DestroyImmediate(o);
    }
    _destroyQueue.clear();
    // Runs while _inFrame is still set, so a Destroy or LoadScene made by a load's callbacks is
    // queued for a later EndFrame and does not nest inside this one.
    ProcessSceneOps();
    _inFrame = false;
    FlushGraveyard();
}

Scene* WorldState::NewScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->_name = name;
    scene->_loaded = true;
    scene->_loadIndex = _nextSceneIndex++;
    Scene* raw = scene.get();
    _scenes.push_back(std::move(scene));
    _searchDirty = true;
    return raw;
}

size_t WorldState::routineCount() const {
    size_t n = 0;
    for (const auto& r : _routines)
        if (!r->finished && !r->stopped) ++n;
    return n;
}

// ---------------------------------------------------------------- player loop steps

void WorldState::RunList(UpdateList list) {
    auto& items = _lists[list];
    auto& paused = _paused[list];
    // Counts nested passes over the same list. Holes are closed only when the outermost pass ends,
    // because moving items would upset the index of a loop still running.
    _iterating[list]++;
    // Components added during the pass are seen too but only once started.
    for (size_t i = 0; i < items.size(); ++i) {
        // The flag sits in a parallel array, so a paused component is skipped without touching its
        // memory.
        if (paused[i]) continue;
        // Thousands of small updates would each wait on memory for their component in turn.
        if (i + 8 < items.size() && !paused[i + 8]) {
            // Looking eight entries ahead gives the memory time to arrive. The bound keeps the
            // look inside the list: with 10 items, only i = 0 and i = 1 prefetch. The entry may be
            // a hole, hence the null test.
            if (const Component* ahead = items[i + 8]) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(&ahead->_started);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 128);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 192);
            }
        }
        Component* c = items[i];
        // Null marks a component unregistered since the last compaction. One not yet started is
        // left to RunPendingStarts, so Start comes before its first update.
        if (!c || !c->_started) continue;
        switch (list) {
            case kFixedUpdateList:
                c->FixedUpdate();
                break;
            case kUpdateList:
                c->Update();
                break;
            default:
                c->LateUpdate();
                break;
        }
    }
    _iterating[list]--;
    if (_iterating[list] == 0 && _holes[list] > 0) {
        // Survivors slide down in order and their slots are rewritten, because Unregister and
        // SetUpdatesPaused find entries by slot. [A, null, B] becomes [A, B], and B's slot goes
        // from 2 to 1.
        size_t out = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            items[i]->_slot[list] = static_cast<int>(out);
            paused[out] = paused[i];
            items[out++] = items[i];
        }
        items.resize(out);
        paused.resize(out);
        _holes[list] = 0;
    }
}

void WorldState::RunPendingStarts() {
    // Start may enable or add components; they join the end of the queue and are started in this
    // same call.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i].get();
        if (!c) continue;
        // Cleared before the checks, so a component that is disabled when its turn comes can be
        // queued again by Register once it is enabled.
        c->_startQueued = false;
        if (c->_started || !c->isActiveAndEnabled()) continue;
        c->_started = true;
        c->Start();
    }
    _startQueue.clear();
}

void WorldState::Register(Component* c) {
    // Slots are indexed by list number, so the array in Component must match the number of lists.
    static_assert(std::extent_v<decltype(Component::_slot)> == kUpdateListCount);
    bool wants[kUpdateListCount] = {c->_wantsFixedUpdate, c->_wantsUpdate, c->_wantsLateUpdate};
    for (int l = 0; l < kUpdateListCount; ++l) {
        // A slot is -1 when the component is not in that list, so registering twice adds nothing.
        if (!wants[l] || c->_slot[l] >= 0) continue;
        c->_slot[l] = static_cast<int>(_lists[l].size());
        _lists[l].push_back(c);
        _paused[l].push_back(0);
    }
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        _startQueue.emplace_back(c);
    }
}

void WorldState::Unregister(Component* c) {
    for (int l = 0; l < kUpdateListCount; ++l) {
        if (c->_slot[l] < 0) continue;
        // Nulled and not erased, because this may run from a callback inside RunList; _holes tells
        // the pass to compact later. Registering again takes a new place at the end, so a
        // re-enabled component updates after those already listed.
        _lists[l][static_cast<size_t>(c->_slot[l])] = nullptr;
        _paused[l][static_cast<size_t>(c->_slot[l])] = 0;
        c->_slot[l] = -1;
        _holes[l]++;
    }
}

void WorldState::SetUpdatesPaused(Component* c, bool paused) {
    // The pause belongs to the slot: Unregister clears it and Register starts unpaused.
    for (int l = 0; l < kUpdateListCount; ++l)
        if (c->_slot[l] >= 0) _paused[l][static_cast<size_t>(c->_slot[l])] = paused ? 1 : 0;
}

// ---------------------------------------------------------------- search

const std::vector<World::SearchEntry>& WorldState::SearchOrder() const {
    // Whatever changes scenes, roots, child order, components or activity must set _searchDirty,
    // or searches would return an outdated list that may name destroyed components. The returned
    // reference is refilled in place by the next rebuild.
    if (_searchDirty) {
        _searchOrder.clear();
        for (const auto& scene : _scenes)
            for (Transform* root : scene->_roots) CollectActive(root->gameObject(), _searchOrder);
        _searchDirty = false;
    }
    return _searchOrder;
}

void WorldState::CollectActive(GameObject* go, std::vector<SearchEntry>& out) const {
    // An inactive object ends the descent, as nothing below it can be active in the hierarchy.
    if (!go->_activeInHierarchy) return;
    for (const auto& c : go->_components)
        if (!c->_destroying) out.push_back({c.get(), c->_typeIndex});
    for (Transform* child : go->_transform->_children) CollectActive(child->gameObject(), out);
}

// ---------------------------------------------------------------- lifecycle

void WorldState::HoldActivation() {
    _holdDepth++;
}

void WorldState::ReleaseActivation() {
    // Holds nest, and only the outermost release goes on. The depth is 0 by the time the loop
    // runs, so objects created from an Awake wake at once. An object held several times does no
    // harm, because Reconcile acts only on a difference.
    if (_holdDepth == 0 || --_holdDepth > 0) return;
    // Objects are held in creation order, so parents wake before their children.
    for (size_t i = 0; i < _held.size(); ++i) {
        if (GameObject* go = _held[i].get()) ReconcileObject(go);
    }
    _held.clear();
}

// Brings one component in line with its object's activity and its own enabled flag. _awoken and
// _enableSignalled record what it has been told, so a repeated call without a change sends
// nothing. Awake depends on activity alone: a disabled component on an active object gets Awake
// but not OnEnable.
void WorldState::Reconcile(Component* c) {
    if (c->_destroying || c == c->_transform) return;  // the transform has no lifecycle
    GameObject* go = c->_gameObject;
    Ref<Component> alive(c);
    if (go->_activeInHierarchy && !c->_awoken) {
        c->_awoken = true;
        c->Awake();
        if (!alive || c->_destroying) return;
    }
    // Worked out after Awake, which may have disabled the component or deactivated its object;
    // OnEnable is then not sent.
    bool should = go->_activeInHierarchy && c->_enabled && c->_awoken;
    if (should && !c->_enableSignalled) {
        // Flag and registration come before the callback, so a component that disables itself
        // inside OnEnable is unregistered and gets its OnDisable right away.
        c->_enableSignalled = true;
        Register(c);
        c->OnEnable();
    } else if (!should && c->_enableSignalled) {
        c->_enableSignalled = false;
        Unregister(c);
        c->OnDisable();
    }
}

void WorldState::ReconcileObject(GameObject* go) {
    Ref<GameObject> alive(go);
    // The list may grow while callbacks run; index access keeps that safe.
    for (size_t i = 0; alive && i < go->_components.size(); ++i) {
        Reconcile(go->_components[i].get());
    }
}

void WorldState::UpdateActiveFlags(GameObject* go, std::vector<GameObject*>& changed) {
    Transform* parent = go->_transform->_parent;
    bool active = go->_activeSelf && (parent ? parent->gameObject()->_activeInHierarchy : true);
    // Where the effective state stays the same, nothing below changes either. Switching a child on
    // under an inactive parent stops here. Parents enter the list before their children, and
    // callbacks follow that order.
    if (active == go->_activeInHierarchy) return;
    go->_activeInHierarchy = active;
    _searchDirty = true;
    changed.push_back(go);
    for (Transform* child : go->_transform->_children) UpdateActiveFlags(child->gameObject(), changed);
}

// Recomputes activeInHierarchy below `go` and runs the callbacks of every object whose activity
// changed: routines of deactivated objects stop, then OnEnable/OnDisable (held back while building).
void WorldState::ApplyActivityChange(GameObject* go) {
    std::vector<GameObject*> changed;
    UpdateActiveFlags(go, changed);
    // Callbacks may destroy objects further down the list.
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (auto& ref : refs) {
        GameObject* g = ref.get();
        if (!g) continue;
        if (!g->_activeInHierarchy) {
            for (const auto& c : g->_components) StopRoutines(c.get());
        }
        if (_holdDepth > 0)
            _held.push_back(ref);
        else
            ReconcileObject(g);
    }
}

void WorldState::SetActive(GameObject* go, bool active) {
    if (go->_activeSelf == active) return;
    go->_activeSelf = active;
    // Followers hear about the object's own flag even when an inactive parent leaves its effective
    // state unchanged.
    go->_transform->TellFollowers();
    ApplyActivityChange(go);
}

void WorldState::SetEnabled(Component* c, bool enabled) {
    if (c->_enabled == enabled) return;
    c->_enabled = enabled;
    // During a hold only the flag changes, and ReleaseActivation acts on its final value: a
    // component switched off and on again in one hold gets no extra callbacks.
    if (_holdDepth > 0)
        _held.emplace_back(c->_gameObject);
    else
        Reconcile(c);
}

GameObject* WorldState::CreateGameObject(std::string name, Transform* parent) {
    _searchDirty = true;
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // Mirrors the object's place in _objects, so DestroyImmediate can take it out without a
    // search.
    go->_worldIndex = _objects.size();
    _objects.push_back(std::move(owned));
    // The transform needs no lifecycle; attach it directly.
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = go;
    transform->_transform = transform.get();
    transform->_typeIndex = ComponentTypeIndex<Transform>();
    transform->setName(go->name());
    go->_transform = transform.get();
    go->_components.push_back(std::move(transform));

    if (parent) {
        go->_scene = parent->gameObject()->_scene;
        go->_transform->_parent = parent;
        parent->_children.push_back(go->_transform);
    } else {
        // A scene under construction takes the new root even while another scene is active, as in
        // an additive load.
        go->_scene = _buildTarget ? _buildTarget : (_activeScene ? _activeScene : _persistent);
        go->_scene->_roots.push_back(go->_transform);
    }
    bool parentActive = parent ? parent->gameObject()->_activeInHierarchy : true;
    // Set directly, without ApplyActivityChange: the object holds just its transform, so no
    // callback is due.
    go->_activeInHierarchy = go->_activeSelf && parentActive;
    return go;
}

// Takes ownership of the component and, outside a hold, runs Awake and OnEnable before returning.
// During a hold the whole object is queued instead.
void WorldState::Attach(GameObject* go, std::unique_ptr<Component> component) {
    Component* c = component.get();
    go->_components.push_back(std::move(component));
    _searchDirty = true;
    if (_holdDepth > 0)
        _held.emplace_back(go);
    else
        Reconcile(c);
}

void WorldState::Reparent(Transform* t, Transform* newParent) {
    // Read before the unlinking: a transform left without a parent becomes a root of the scene it
    // was already in.
    Scene* oldScene = t->gameObject()->_scene;
    RemoveFromParentOrScene(t);
    t->_parent = newParent;
    if (newParent) {
        newParent->_children.push_back(t);
        _searchDirty = true;
        // Each object stores its scene, so a move across scenes has to rewrite the whole subtree.
        if (newParent->gameObject()->_scene != oldScene)
            SetSceneRecursive(t, newParent->gameObject()->_scene);
    } else {
        oldScene->_roots.push_back(t);
        _searchDirty = true;
    }
    // Activity may change with the new parent.
    ApplyActivityChange(t->gameObject());
}

// Takes the transform out of the one list that holds it, its parent's children or its scene's
// roots. It is then in neither, so the caller must link it again or be destroying it.
void WorldState::RemoveFromParentOrScene(Transform* t) {
    _searchDirty = true;
    std::vector<Transform*>& list = t->_parent ? t->_parent->_children : t->gameObject()->_scene->_roots;
    auto it = std::find(list.begin(), list.end(), t);
    if (it != list.end()) list.erase(it);
    t->_parent = nullptr;
}

void WorldState::SetSceneRecursive(Transform* t, Scene* scene) {
    t->gameObject()->_scene = scene;
    for (Transform* c : t->_children) SetSceneRecursive(c, scene);
}

void WorldState::Destroy(Object* object) {
    if (!object) return;
    if (!_inFrame) {
        DestroyImmediate(object);
        return;
    }
    _destroyQueue.emplace_back(object);
}

// Destroys a component, or an object with everything below it. A component's token is cleared
// after its own callbacks, so handles to it still work inside its OnDisable and OnDestroy. The
// memory itself goes to the graveyard.
void WorldState::DestroyImmediate(Object* object) {
    if (!object || !object->_token->alive) return;
    // A transform cannot go alone, so destroying it means destroying its object.
    if (auto* t = dynamic_cast<Transform*>(object)) object = t->gameObject();

    if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->_destroying) return;
        // Set before the callbacks, so a second destroy from OnDisable returns early and Reconcile
        // leaves the component alone.
        c->_destroying = true;
        _searchDirty = true;
        if (c->_enableSignalled) {
            c->_enableSignalled = false;
            Unregister(c);
            c->OnDisable();
        }
        // OnDestroy pairs with Awake: a component that was never woken gets neither.
        if (c->_awoken) c->OnDestroy();
        StopRoutines(c);
        c->_token->alive = false;
        GameObject* go = c->_gameObject;
        auto& list = go->_components;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == c) {
                _graveyard.push_back(std::move(*it));
                list.erase(it);
                break;
            }
        }
        return;
    }

    auto* go = dynamic_cast<GameObject*>(object);
    // _destroyQueued marks objects whose tree is already being torn down, so a nested call from
    // one of the callbacks below returns here.
    if (!go || go->_destroyQueued) return;
    _searchDirty = true;
    // Collect the tree first; callbacks below may change the hierarchy.
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{go->_transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        tree.push_back(t->gameObject());
        t->gameObject()->_destroyQueued = true;
        // Children are pushed last to first and so come off in sibling order. If A has children B
        // and C, and B has D, the tree reads A, B, D, C.
        for (auto it = t->_children.rbegin(); it != t->_children.rend(); ++it) stack.push_back(*it);
    }
    // OnDisable runs through the tree before the OnDestroy pass begins, while handles into it
    // still read alive. In the second pass tokens die object by object, so a child's OnDestroy
    // already finds its parent's handle null.
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_destroying) continue;
            c->_destroying = true;
            if (c->_enableSignalled) {
                c->_enableSignalled = false;
                Unregister(c);
                c->OnDisable();
            }
        }
    }
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_awoken && c->_token->alive) c->OnDestroy();
            StopRoutines(c);
            c->_token->alive = false;
        }
        g->_token->alive = false;
    }
    // Only the top is unlinked; links inside the tree can stay, since all of it goes.
    RemoveFromParentOrScene(go->_transform);
    for (GameObject* g : tree) {
        size_t index = g->_worldIndex;
        std::unique_ptr<GameObject> owned = std::move(_objects[index]);
        // The last object fills the gap and takes over its index, which avoids shifting the rest.
        // With five objects and index 1, the one at 4 moves to 1. If the object is itself last,
        // popping is enough.
        if (index + 1 != _objects.size()) {
            _objects[index] = std::move(_objects.back());
            _objects[index]->_worldIndex = index;
        }
        _objects.pop_back();
        _graveyard.push_back(std::move(owned));
    }
}

void WorldState::FlushGraveyard() {
    // Freed only at the end of a frame (or of the world), never inside a callback, so code that
    // destroys its own object, even from Awake, returns safely and stale raw pointers stay readable.
    while (!_graveyard.empty()) {
        // Moved to a local first, because a destructor may destroy something else; that lands in
        // _graveyard and is freed by the next round.
        auto dead = std::move(_graveyard);
        dead.clear();
    }
}

// ---------------------------------------------------------------- routines

RoutineId WorldState::StartRoutine(Behaviour* owner, Routine routine) {
    // On this return the Routine still owns its coroutine, so its destructor frees the frame
    // without the body having run. The caller gets 0 as the id.
    if (!routine.valid() || !owner || !owner->gameObject()->activeInHierarchy()) {
        if (owner && !owner->gameObject()->activeInHierarchy())
            Debug::LogWarning("Routine not started: '" + owner->gameObject()->name() + "' is inactive");
        return 0;
    }
    auto state = std::make_unique<RoutineState>();
    state->id = ++_nextRoutineId;
    state->owner.Reset(owner);
    // Ownership of the coroutine frame passes to the state; from here on DestroyRoutine frees it.
    state->root = routine.release();
    state->resume = state->root;
    auto* entry = new RoutineEntry{state.get()};
    state->root.promise().entry = entry;
    RoutineState* raw = state.get();
    // Copied out, because the state may be freed before the id is returned.
    RoutineId id = raw->id;
    _routines.push_back(std::move(state));
    // A routine can stop itself or destroy its owner while it runs. The flag turns that into a
    // mark, since destroying a coroutine that is executing is undefined.
    raw->running = true;
    // A routine's exception reaches whoever runs the frame, as one from Update does.
    std::exception_ptr error;
    try {
        raw->resume.resume();
    } catch (...) {
        error = std::current_exception();
        raw->stopped = true;
    }
    raw->running = false;
    if (raw->finished || raw->stopped) {
        // The index is looked up again because the routine may have started or stopped others.
        // During a resume pass the call only marks it, and the sweep in ResumeRoutines frees it.
        for (size_t i = 0; i < _routines.size(); ++i)
            if (_routines[i].get() == raw) {
                DestroyRoutine(i);
                break;
            }
    }
    if (error) std::rethrow_exception(error);
    return id;
}

void WorldState::DestroyRoutine(size_t index) {
    RoutineState* s = _routines[index].get();
    // Covers a routine that is executing now and a resume pass that holds raw pointers to states.
    // In both cases the entry is still in _routines when this returns.
    if (s->running || _resuming) {
        s->stopped = true;  // freed once it suspends
        return;
    }
    if (s->root) {
        // Read before destroy(), which frees the promise that holds the pointer. Frames of nested
        // routines go with the root, as each is owned by a Routine inside its parent's frame.
        RoutineEntry* entry = s->root.promise().entry;
        s->root.destroy();
        delete entry;
        s->root = {};
    }
    _routines.erase(_routines.begin() + static_cast<long>(index));
}

void WorldState::StopRoutine(RoutineId id) {
    for (size_t i = 0; i < _routines.size(); ++i)
        if (_routines[i]->id == id) {
            DestroyRoutine(i);
            return;
        }
}

void WorldState::StopRoutines(const Component* owner) {
    for (size_t i = _routines.size(); i-- > 0;) {
        // Freeing a frame runs the destructors of its locals, which may stop further routines and
        // shrink the list.
        if (i >= _routines.size()) continue;
        Component* o = _routines[i]->owner.getUnchecked();
        if (o == owner) DestroyRoutine(i);
    }
}

void WorldState::ResumeRoutines(bool endOfFrame) {
    // Due routines are collected first and resumed afterwards, so one that suspends again, or is
    // started by another, waits for a later pass. The count is fixed because a condition may
    // itself start routines.
    size_t count = _routines.size();
    std::vector<RoutineState*> due;
    for (size_t i = 0; i < count && i < _routines.size(); ++i) {
        RoutineState* s = _routines[i].get();
        if (s->finished || s->stopped) continue;
        bool ready = false;
        switch (s->wait) {
            case RoutineWait::EndOfFrame:
                ready = endOfFrame;
                break;
            case RoutineWait::NextFrame:
                // waitFrame is the frame in which the wait began. A wait begun in Update of frame
                // 10 is not ready in the pass that follows in frame 10, but is in frame 11.
                ready = !endOfFrame && s->waitFrame < _time.frameCount;
                break;
            case RoutineWait::ScaledSeconds:
                // wakeTime is absolute: 0.5 s awaited at time 2.0 is due in the first frame whose
                // time is 2.5 or more. With timeScale 0 it does not come closer.
                ready = !endOfFrame && _time.time >= s->wakeTime;
                break;
            case RoutineWait::RealSeconds:
                ready = !endOfFrame && _time.realtimeSinceStartup >= s->wakeTime;
                break;
            case RoutineWait::Condition:
                ready = !endOfFrame && (!s->condition || s->condition());
                break;
            // Set just as a nested routine starts to run; that routine's own first wait replaces
            // it, so there is nothing to wake on here.
            case RoutineWait::Child:
                break;
        }
        if (ready) due.push_back(s);
    }
    // Stops requested during the pass only mark routines, so `due` stays valid.
    _resuming = true;
    for (RoutineState* s : due) {
        // An earlier routine in this pass may have stopped this one, or destroyed or deactivated
        // its owner, so both are checked right before resuming.
        if (s->finished || s->stopped) continue;
        Component* owner = s->owner.get();
        if (!owner || !owner->gameObject()->activeInHierarchy()) {
            s->stopped = true;
            continue;
        }
        s->running = true;
        try {
            s->resume.resume();
        } catch (...) {
            s->running = false;
            s->stopped = true;
            // Must drop before the exception leaves, or DestroyRoutine would keep marking and free
            // nothing. Due routines not reached keep their wait for a later pass, whose sweep also
            // frees the failed one.
            _resuming = false;
            throw;
        }
        s->running = false;
    }
    _resuming = false;
    // Marked routines can be freed now that the pass is over; going backwards, an erase does not
    // move entries still to be visited.
    for (size_t i = _routines.size(); i-- > 0;) {
        RoutineState* s = _routines[i].get();
        if ((s->finished || s->stopped) && !s->running) DestroyRoutine(i);
    }
}

// ---------------------------------------------------------------- scenes

void WorldState::RegisterScene(const std::string& name, SceneManager::Builder builder) {
    _sceneBuilders[name] = std::move(builder);
}

void WorldState::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return;
    }
    if (_inFrame) {
        // With framesLeft at 0 the load happens in this frame's EndFrame, after the deferred
        // destroys, so the rest of the frame still sees the old scenes.
        _sceneOps.push_back({name, mode, false, 0, nullptr});
        return;
    }
    DoLoadScene(name, mode, nullptr);
}

// For requests that cannot be carried out: the caller still gets an operation to poll. Its
// completed event is not raised, as nobody could have subscribed yet.
std::shared_ptr<AsyncOperation> WorldState::FinishedOperation() {
    auto op = std::make_shared<AsyncOperation>();
    op->_done = true;
    op->_progress = 1;
    return op;
}

void WorldState::Complete(AsyncOperation& op) {
    op._progress = 1;
    op._done = true;
    op.completed.Invoke(op);
}

std::shared_ptr<AsyncOperation> WorldState::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return FinishedOperation();
    }
    auto op = std::make_shared<AsyncOperation>();
    // Queued even outside a frame, unlike LoadScene, so the caller can subscribe to completed
    // before it is raised.
    _sceneOps.push_back({name, mode, false, kAsyncLoadFrames, op});
    return op;
}

std::shared_ptr<AsyncOperation> WorldState::UnloadSceneAsync(const std::string& name) {
    if (!GetSceneByName(name)) {
        Debug::LogWarning("Scene '" + name + "' is not loaded");
        return FinishedOperation();
    }
    auto op = std::make_shared<AsyncOperation>();
    _sceneOps.push_back({name, LoadSceneMode::Single, true, 1, op});
    return op;
}

void WorldState::ProcessSceneOps() {
    if (_sceneOps.empty()) return;
    // Taken out first, so operations requested by callbacks during the walk go to the emptied list
    // and wait for the next call.
    auto ops = std::move(_sceneOps);
    _sceneOps.clear();
    for (auto& op : ops) {
        // A load queued with 3 shows 0.3 after the first call and 0.6 after the second; the third
        // builds the scene and sets 1.
        if (op.framesLeft > 1) {
            op.framesLeft--;
            if (op.op) op.op->_progress = std::min(0.9f, op.op->_progress + 0.3f);
            _sceneOps.push_back(std::move(op));
            continue;
        }
        if (op.unload) {
            // Looked up by name again, since an earlier operation may have unloaded it. The
            // operation completes either way.
            if (Scene* s = GetSceneByName(op.name)) DoUnloadScene(s);
            if (op.op) Complete(*op.op);
        } else {
            DoLoadScene(op.name, op.mode, op.op);
        }
    }
}

void WorldState::DoUnloadScene(Scene* scene) {
    if (scene == _persistent) return;
    while (!scene->_roots.empty()) DestroyImmediate(scene->_roots.back()->gameObject());
    scene->_loaded = false;
    // Handlers get a scene that is empty and no longer counts as loaded, but is still allocated;
    // it is freed before this method returns.
    sceneUnloaded.Invoke(*scene);
    for (auto it = _scenes.begin(); it != _scenes.end(); ++it) {
        if (it->get() != scene) continue;
        std::unique_ptr<Scene> owned = std::move(*it);
        _scenes.erase(it);
        _searchDirty = true;
        if (_activeScene == scene) {
            _activeScene = nullptr;
            // Without a break the last match wins, so the most recently loaded of the remaining
            // scenes becomes active. If none is left, new roots go to the persistent scene.
            for (auto& s : _scenes)
                if (s.get() != _persistent) _activeScene = s.get();
        }
        break;
    }
}

void WorldState::DoLoadScene(const std::string& name, LoadSceneMode mode,
                             const std::shared_ptr<AsyncOperation>& op) {
    if (mode == LoadSceneMode::Single) {
        // Copied first, because DoUnloadScene erases from _scenes.
        std::vector<Scene*> old;
        for (auto& s : _scenes)
            if (s.get() != _persistent) old.push_back(s.get());
        for (Scene* s : old) DoUnloadScene(s);
    }
    Scene* scene = NewScene(name);
    Scene* previousTarget = _buildTarget;
    _buildTarget = scene;
    HoldActivation();
    _sceneBuilders[name](*scene);
    _buildTarget = previousTarget;
    if (mode == LoadSceneMode::Single || !_activeScene) _activeScene = scene;
    // Comes after the active scene is set, so Awake and OnEnable already see the new choice.
    // Unless an outer hold is open, the objects are awake before sceneLoaded is raised.
    ReleaseActivation();
    sceneLoaded.Invoke(*scene, mode);
    if (op) Complete(*op);
}

bool WorldState::SetActiveScene(Scene* scene) {
    if (!scene || !scene->_loaded) return false;
    _activeScene = scene;
    return true;
}

Scene* WorldState::GetSceneByName(const std::string& name) const {
    // If a name is loaded twice, the earlier load is found. A scene whose unloading has cleared
    // _loaded is passed over.
    for (const auto& s : _scenes)
        if (s->_name == name && s->_loaded) return s.get();
    return nullptr;
}

int WorldState::sceneCount() const {
    int n = 0;
    for (const auto& s : _scenes)
        if (s.get() != _persistent) ++n;
    return n;
}

void WorldState::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* t = go->_transform;
    if (t->_parent) {
        Debug::LogWarning("DontDestroyOnLoad works on root objects only: '" + go->name() + "'");
        return;
    }
    if (go->_scene == _persistent) return;
    // The object stays a root, so its activity is unchanged and no callbacks run; only links and
    // scene pointers move.
    RemoveFromParentOrScene(t);
    _persistent->_roots.push_back(t);
    _searchDirty = true;
    SetSceneRecursive(t, _persistent);
}

// ---------------------------------------------------------------- routine promise

// Rethrown to whoever resumed the routine: the frame, like an exception from Update.
void Routine::promise_type::unhandled_exception() {
    // Leaving this way puts the coroutine at its final suspend point, so it may only be destroyed;
    // both callers mark it stopped. An exception in a nested routine goes straight to the resumer,
    // not into the awaiting parent.
    throw;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A nested routine hands control straight back to its parent. The root has no continuation: it
    // is marked finished, stays suspended, and control returns to the resumer.
    if (p.continuation) {
        if (p.entry) p.entry->state->resume = p.continuation;
        return p.continuation;
    }
    if (p.entry) p.entry->state->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    // The handle is empty after release() or a move, so a started routine is not freed twice.
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = _handle.promise();
    // The child shares the parent's entry, so waits made deep in a chain are recorded on the one
    // state of the outermost routine. Returning the child's handle runs it in the parent's place.
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry) {
        child.entry->state->resume = _handle;
        child.entry->state->wait = RoutineWait::Child;
    }
    return _handle;
}

void RoutineAwaiter::await_suspend(Routine::Handle h) {
    RoutineEntry* entry = h.promise().entry;
    // No entry means the coroutine was not started through StartRoutine, so there is no state to
    // record the wait on.
    if (!entry) return;
    WorldState::RoutineState* s = entry->state;
    World* world = World::Current();
    // h is the coroutine that awaits, perhaps a nested one, so the next resume goes directly to it
    // and not to the root.
    s->resume = h;
    s->wait = wait;
    s->condition = std::move(condition);
    s->waitFrame = world ? world->time().frameCount : 0;
    if (world) {
        if (wait == RoutineWait::ScaledSeconds) s->wakeTime = world->time().time + seconds;
        if (wait == RoutineWait::RealSeconds) s->wakeTime = world->time().realtimeSinceStartup + seconds;
    }
}

}  // namespace Engine
