#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A part of a GameObject. Lifecycle hooks are called by the player loop:
// Awake once when its object is first active; OnEnable/OnDisable whenever it becomes (or stops
// being) enabled on an active object; Start once before its first Update; physics callbacks reach
// disabled components too.
class Component : public Object {
public:
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const { return _transform; }
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    // Skips FixedUpdate, Update and LateUpdate while set, keeping the component's place in their
    // order (disabling would send it to the back); disabling clears it. For a component that knows
    // its per-frame work has nothing to do for a while, and when to resume.
    void setUpdatesPaused(bool paused);
    bool isActiveAndEnabled() const;
    // Small index of the concrete class, used to speed up searches by type.
    int typeIndex() const { return _typeIndex; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnParticleCollision(GameObject* other) {}

protected:
    Component();

private:
    friend class WorldState;
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // its object's, kept here: read in every frame's hot loops
    bool _enabled = true;
    // Lifecycle bookkeeping kept by the World.
    bool _awoken = false;
    bool _started = false;
    bool _enableSignalled = false;
    bool _startQueued = false;
    bool _destroying = false;
    bool _wantsUpdate = false, _wantsLateUpdate = false, _wantsFixedUpdate = false;
    int _slot[3] = {-1, -1, -1};  // its place in each of the world's update lists (fixed, update, late)
    int _typeIndex = -1;
};

int ComponentTypeCount();

// `c` as a T, or nullptr. Whether a concrete class is a T never changes, so the cast is tried once
// per class: loops that ask it of every component every frame stay cheap.
template <typename T>
T* ComponentAs(Component* c) {
    static std::vector<signed char> known;  // by class: 1 is a T, -1 is not, 0 not asked yet
    const int index = c ? c->typeIndex() : -1;
    if (index < 0) return dynamic_cast<T*>(c);
    if (static_cast<size_t>(index) >= known.size())
        known.resize(static_cast<size_t>(ComponentTypeCount()), 0);
    signed char& k = known[static_cast<size_t>(index)];
    if (k == 0) k = dynamic_cast<T*>(c) ? 1 : -1;
    return k > 0 ? static_cast<T*>(c) : nullptr;
}

template <typename T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<T>(const_cast<Component*>(c));
}

}  // namespace Engine
