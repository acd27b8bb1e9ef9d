/*
 * Defines the scene object, which owns its components, and the templates that add and search for
 * them. AddComponent prepares a component's type data and passes it to Attach. Searches down the
 * tree all go through VisitHierarchy, while the parent search climbs the transforms. The templates
 * that walk the tree sit at the end, after the include that completes Transform.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {

class Scene;
class Transform;

int NextComponentTypeIndex();
template <typename T>
int ComponentTypeIndex() {
    // Each T has its own static, so a class takes its number on first use and keeps it for the
    // rest of the run.
    static const int index = NextComponentTypeIndex();
    return index;
}

// A scene object: a name, a layer (0-31), a tag, an active flag, a transform and its components.
class GameObject final : public Object {
public:
    // New objects go into the active scene (or the scene being built), under `parent` if given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // First object of that name in the loaded scenes, active ones only; nullptr if none.
    static GameObject* Find(const std::string& name);

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    int layer() const { return _layer; }
    void setLayer(int layer);
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Component* base = raw;
        // The index and the hook flags must be filled in before Attach, which hands the component
        // over.
        base->_typeIndex = ComponentTypeIndex<T>();
        // A hook counts only if some class between Component and T overrides it, so empty
        // components cost nothing per frame.
        base->_wantsUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        // A member pointer's type names the class that declares the function, so a T that merely
        // inherits the hook yields a pointer into Component and the flag is false. This needs the
        // hook to be accessible here and not overloaded in T.
        base->_wantsLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        base->_wantsFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        Attach(std::move(component));
        return raw;
    }

    // Matches by dynamic_cast, so asking for a base class also finds derived components; the first
    // match in _components order is returned. Components being destroyed are passed over.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->_destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (!c->_destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](GameObject* go) {
            if (!found) found = go->GetComponent<T>();
            // Returning false only stops the descent below this object. Siblings are still
            // visited, but with `found` set they return at once without a search.
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            // Always goes deeper, so results come parent before child, starting with this object's
            // own components.
            return true;
        });
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class WorldState;
    friend class Transform;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <typename F>
    void VisitHierarchy(bool includeInactive, F&& visit) const;

    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    // Owns the components; raw pointers given out by the searches are valid only while they stay
    // here.
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // Starts false although _activeSelf starts true, so searches that skip inactive objects pass
    // over this one until it is set.
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    size_t _worldIndex = 0;
};

}  // namespace Engine

#include "engine/scene/Transform.h"

namespace Engine {

template <typename F>
void GameObject::VisitHierarchy(bool includeInactive, F&& visit) const {
    // An inactive object ends the whole branch, since nothing below it can be active in the
    // hierarchy.
    if (!includeInactive && !_activeInHierarchy) return;
    if (!visit(const_cast<GameObject*>(this))) return;
    for (int i = 0; i < _transform->childCount(); ++i) {
        // `visit` is passed on by reference, so all levels share one visitor and what it has
        // captured.
        _transform->GetChild(i)->gameObject()->VisitHierarchy(includeInactive, visit);
    }
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    // Starts with this object itself and does not check whether the objects on the way up are
    // active.
    for (Transform* t = _transform; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// These forwards are defined here because they need the full GameObject, so code that calls them
// must include this header. The component must already be attached.
template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace Engine
