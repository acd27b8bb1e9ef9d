#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace AppCore::TransformExtensions {

// The root of t's hierarchy (t itself when it has no parent).
Engine::Transform* GetBaseParent(Engine::Transform* t);
// The direct children, in sibling order.
std::vector<Engine::Transform*> ChildrenToArray(const Engine::Transform* t);

namespace Detail {
template <typename T>
void CollectChildren(const Engine::Transform* t, std::vector<T*>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        Engine::Transform* child = t->GetChild(i);
        T* component = child->gameObject()->GetComponent<T>();
        CollectChildren(child, out);
        if (component) out.push_back(component);
    }
}
}  // namespace Detail

// The first T of every object below `object`, inactive ones included, each object's descendants
// before the object itself; with includingParent, `object`'s own T comes first.
template <typename T>
std::vector<T*> GetComponentsInChildrenRecursively(const Engine::Transform* object, bool includingParent) {
    std::vector<T*> out;
    if (includingParent)
        if (T* own = object->gameObject()->GetComponent<T>()) out.push_back(own);
    Detail::CollectChildren(object, out);
    return out;
}

}  // namespace AppCore::TransformExtensions
