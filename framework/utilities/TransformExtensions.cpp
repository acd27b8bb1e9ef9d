/*
 * Walks scene hierarchies through bare Transform pointers, up to the root or across the direct
 * children. A null start is handed back as null by the upward walk, while listing children needs a
 * real transform.
 */
#include "framework/utilities/TransformExtensions.h"

namespace AppCore::TransformExtensions {

Engine::Transform* GetBaseParent(Engine::Transform* t) {
    while (t && t->parent()) t = t->parent();
    return t;
}

std::vector<Engine::Transform*> ChildrenToArray(const Engine::Transform* t) {
    std::vector<Engine::Transform*> children;
    children.reserve(static_cast<size_t>(t->childCount()));
    for (int i = 0; i < t->childCount(); ++i) children.push_back(t->GetChild(i));
    return children;
}

}  // namespace AppCore::TransformExtensions
