/*
 * Creates and finds objects and passes changes of their state to the current world. Setters return
 * early when nothing changes, so followers and the world hear only of real changes.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"
#include "engine/scene/internal/WorldState.h"

namespace Engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    WorldState* world = WorldState::Current();
    return world ? world->CreateGameObject(std::move(name), parent) : nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
    World* world = World::Current();
    if (!world) return nullptr;
    GameObject* found = nullptr;
    // Objects are found through their active components, so one may be visited several times; the
    // visit runs on after a match, but the first match is kept.
    world->ForEachActiveComponent([&](Component* c) {
        if (!found && c->gameObject()->name() == name) found = c->gameObject();
    });
    return found;
}

void GameObject::setLayer(int layer) {
    if (_layer == layer) return;
    _layer = layer;
    if (_transform) _transform->TellFollowers();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    if (WorldState* world = WorldState::Current()) {
        world->SetActive(this, active);
    } else {
        // Without a world only this object's own flag changes; _activeInHierarchy is left as it
        // was.
        _activeSelf = active;
        if (_transform) _transform->TellFollowers();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The back pointers are set before the world receives the component, so it gets one that
    // already knows its object.
    component->_gameObject = this;
    component->_transform = _transform;
    if (component->name().empty()) component->setName(name());
    if (WorldState* world = WorldState::Current()) world->Attach(this, std::move(component));
}

}  // namespace Engine
