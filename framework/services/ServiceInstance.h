#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/Component.h"

namespace AppCore {

// How a second instance of a single-instance component takes itself out; the first stays.
enum class DuplicateRemoval {
    Component,              // this component, at once
    SceneObject,            // its whole scene object, at once
    SceneObjectAtFrameEnd,  // its whole scene object, at the end of the frame
};

// Whether the instance's scene object survives scene loads or goes with its scene.
enum class InstanceLifetime { WholeRun, Scene };

namespace ServiceInstanceDetail {
void RemoveDuplicate(Engine::Component& duplicate, DuplicateRemoval removal);
void KeepAcrossScenes(Engine::Component& instance);
}  // namespace ServiceInstanceDetail

// The class-wide single instance of a service reached through interface I. Until a real service
// registers, and again once it is gone, it answers Null: a service that does nothing and reports
// defaults, so callers never test for none.
template <typename I, typename Null>
class ServiceInstance {
public:
    I* operator->() const { return &Get(); }
    // The live service, or the null one.
    I& Get() const { return Alive() ? *_service : NullService(); }
    // Only for callers that must tell a real service from the null one.
    bool Exists() const { return Alive(); }

    // Makes `service` the instance unless a live one is already registered. With a life token the
    // registration ends when its object is destroyed.
    bool Register(I& service, std::shared_ptr<const Engine::LifeToken> life = {}) {
        if (Alive()) return _service == &service;
        _service = &service;
        _life = std::move(life);
        return true;
    }
    void Unregister(const I& service) {
        if (_service != &service) return;
        _service = nullptr;
        _life.reset();
    }

    // For a component's Awake: the first becomes the instance until it is destroyed; a second
    // removes itself as `removal` says and gets false, and should then do nothing else.
    template <typename C>
    bool Claim(C& self, DuplicateRemoval removal, InstanceLifetime lifetime = InstanceLifetime::WholeRun) {
        static_assert(std::is_base_of_v<Engine::Component, C> && std::is_convertible_v<C*, I*>);
        if (!Register(self, self.lifeToken())) {
            ServiceInstanceDetail::RemoveDuplicate(self, removal);
            return false;
        }
        if (lifetime == InstanceLifetime::WholeRun) ServiceInstanceDetail::KeepAcrossScenes(self);
        return true;
    }

private:
    bool Alive() const { return _service && (!_life || _life->alive); }
    static I& NullService() {
        static_assert(std::is_base_of_v<I, Null>);
        static Null null;
        return null;
    }

    I* _service = nullptr;
    std::shared_ptr<const Engine::LifeToken> _life;
};

// Registers a service that is not a component (a platform service, a test's fake) for its own lifetime.
template <typename I, typename Null>
class ScopedService {
public:
    ScopedService(ServiceInstance<I, Null>& instance, I& service) : _instance(instance), _service(service) {
        _registered = _instance.Register(_service);
    }
    ~ScopedService() {
        if (_registered) _instance.Unregister(_service);
    }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

    bool Registered() const { return _registered; }

private:
    ServiceInstance<I, Null>& _instance;
    I& _service;
    bool _registered = false;
};

template <typename I, typename Null, typename Service>
ScopedService(ServiceInstance<I, Null>&, Service&) -> ScopedService<I, Null>;

}  // namespace AppCore
