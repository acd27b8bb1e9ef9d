#pragma once

namespace Engine {
class Behaviour;
}

namespace AppCore {

// A service that takes part in start-up: it begins loading when asked and says when it is ready.
class ILoadableService {
public:
    virtual ~ILoadableService() = default;
    // `caller` is a component the service may run its routines on.
    virtual void StartLoad(Engine::Behaviour& caller) = 0;
    virtual bool IsLoaded() const = 0;
};

}  // namespace AppCore
