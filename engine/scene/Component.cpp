/*
 * Implements the parts of a component that depend on its object or on the current world. Changes
 * of state are handed to the world when there is one.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/internal/WorldState.h"

namespace Engine {

Component::Component() : Object("") {}

// Needs a component that is already attached, as the object is not checked here.
const std::string& Component::tag() const {
    return _gameObject->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return _gameObject->CompareTag(tag);
}

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Without a world or an object only the flag changes, and no hook is called from here.
    if (WorldState::Current() && _gameObject)
        WorldState::Current()->SetEnabled(this, enabled);
    else
        _enabled = enabled;
}

void Component::setUpdatesPaused(bool paused) {
    if (WorldState* world = WorldState::Current()) world->SetUpdatesPaused(this, paused);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_destroying;
}

}  // namespace Engine
