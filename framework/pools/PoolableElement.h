#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/pools/IPool.h"
#include "framework/pools/IPoolable.h"

namespace AppCore {

// Added by a pool to every copy it makes: remembers the pool and relays hand-out and return.
class PoolableElement final : public Engine::Component, public IPoolable {
public:
    // Set once by the pool right after the copy is made.
    Engine::Ref<IPool> Pool;
    Engine::Event<> OnActivatedEvent;
    Engine::Event<> OnDeactivatedEvent;

    // False when the pool is gone or does not hold this item in the required state.
    bool Return() override;
    bool Remove() override;
    void _OnActivated() override;
    void _OnDeactivated() override;
};

}  // namespace AppCore
