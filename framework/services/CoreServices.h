#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Routine.h"
#include "framework/services/ILoadableService.h"

namespace Engine {
class EventSystem;
}

namespace AppCore {

class LoadingCanvas;

// What start-up builds the framework with: the services in creation order (each on a scene object
// of its own that survives scene changes), the loading-screen template and the UI event system.
struct CoreServicesSettings {
    std::vector<Engine::Prefab> services;
    Engine::Prefab loadingCanvas;
    Engine::Prefab eventSystem;
};

// Creates the framework services and the two objects they need on screen; loaded once the scene
// service, the loading screen and the event system exist.
class CoreServices final : public ILoadableService {
public:
    explicit CoreServices(CoreServicesSettings settings);

    void StartLoad(Engine::Behaviour& caller) override;
    bool IsLoaded() const override;

private:
    Engine::Routine LoadRoutine();

    CoreServicesSettings _settings;
    Engine::Ref<Engine::EventSystem> _eventSystem;
    Engine::Ref<LoadingCanvas> _loadingCanvas;
};

}  // namespace AppCore
