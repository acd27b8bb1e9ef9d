#pragma once

#include "engine/scene/Object.h"
#include "framework/services/LoadableMonoService.h"

namespace Engine {
class MobileServicesRuntime;
}

namespace Vantora {

// Starts the mobile-services runtime that carries advertising and the game services; loaded once
// the runtime says it is initialised. The first one stays for the whole run; a later one removes
// itself.
class MobileServicesInitializer final : public AppCore::LoadableMonoService {
public:
    static inline Engine::Ref<MobileServicesInitializer> Instance;

    explicit MobileServicesInitializer(Engine::MobileServicesRuntime* runtime) : _runtime(runtime) {}

    void Awake() override;

    void StartLoad(Engine::Behaviour& caller) override;
    bool IsLoaded() const override;
    void InitializeMobileServices();

private:
    Engine::MobileServicesRuntime* _runtime;
};

}  // namespace Vantora
