#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "framework/scenes/SceneName.h"
#include "framework/services/CoreServices.h"
#include "framework/services/LoadableMonoService.h"

namespace AppCore {

// The one component of the first scene: creates the long-lived services, waits for each group of
// them to report ready, then has the scene service load the game scene and removes itself. Start-up
// runs once per run; an initializer in a later scene removes itself at once.
class Initializer final : public Engine::Behaviour {
public:
    // Scene data
    SceneName _sceneToLoad{};
    std::vector<Engine::Ref<LoadableMonoService>> _asyncLoadableServices;
    std::vector<Engine::Ref<LoadableMonoService>> _orderedLoadableServices;
    // A platform starter that never reports loaded holds start-up this long (real seconds), then
    // start-up goes on without it: a phone without the service must still reach the game.
    float _platformServiceTimeout = 0;

    template <typename V>
    void Fields(V& v) {
        v("_sceneToLoad", _sceneToLoad);
        v("_asyncLoadableServices", _asyncLoadableServices);
        v("_orderedLoadableServices", _orderedLoadableServices);
        v("_platformServiceTimeout", _platformServiceTimeout, 0, 60);
    }

    explicit Initializer(CoreServicesSettings coreServices);

    // True once start-up of this run has asked for the game scene.
    static bool InitializationComplete();

    void Start() override;

    void InitApp();
    Engine::Routine LoadServicesRoutine();
    void OnAllServicesLoaded();
    // True (and this initializer is on its way out) when start-up already ran in this run.
    bool InitializedAlreadyCheck();

private:
    // Waits until `service` is loaded or `timeout` real seconds have passed since `since`; a
    // service that runs out of time is logged once.
    Engine::Routine WaitForPlatformService(LoadableMonoService* service, double since);

    std::vector<std::unique_ptr<ILoadableService>> _loadableCoreServices;
    // Runs of the engine (worlds) in which an initializer began and finished start-up.
    static inline uint64_t _wasInitializerUsed = 0;
    static inline uint64_t _initializationComplete = 0;
};

}  // namespace AppCore
