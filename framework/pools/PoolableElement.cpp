/*
 * Sends an item's own return and removal requests to the pool that made it, and passes the pool's
 * hand-out and return calls on to listeners.
 */
#include "framework/pools/PoolableElement.h"

#include "engine/scene/GameObject.h"

namespace AppCore {

bool PoolableElement::Return() {
    IPool* pool = Pool.get();
    return pool ? pool->Return(gameObject()) : false;
}

bool PoolableElement::Remove() {
    IPool* pool = Pool.get();
    return pool ? pool->Remove(gameObject()) : false;
}

void PoolableElement::_OnActivated() {
    if (OnActivatedEvent.HasListeners()) OnActivatedEvent.Invoke();
}

void PoolableElement::_OnDeactivated() {
    if (OnDeactivatedEvent.HasListeners()) OnDeactivatedEvent.Invoke();
}

}  // namespace AppCore
