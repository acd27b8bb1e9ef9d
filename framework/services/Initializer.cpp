/*
 * Runs start-up as one routine in three stages: the core services, then a group that loads side by
 * side, then a list loaded one at a time. Core services are waited for without a limit, while the
 * scene-placed ones have a timeout. After the last wait the game scene is requested and the
 * initializer's object is destroyed. Two static run ids, shared by all initializers, record which
 * engine run began and finished start-up, so a new run starts afresh.
 */
#include "framework/services/Initializer.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/scenes/SceneManager.h"

namespace AppCore {

namespace {
constexpr int kTargetFrameRate = 60;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

uint64_t CurrentRun() {
    Engine::World* world = Engine::World::Current();
    return world ? world->runId() : 0;
}
}  // namespace

Initializer::Initializer(CoreServicesSettings coreServices) {
    _loadableCoreServices.push_back(std::make_unique<CoreServices>(std::move(coreServices)));
}

bool Initializer::InitializationComplete() {
    // Without a world CurrentRun gives 0, which equals the initial id, so the first test keeps
    // that from reading as complete.
    return _initializationComplete != 0 && _initializationComplete == CurrentRun();
}

void Initializer::Start() {
    if (InitializedAlreadyCheck()) return;
    InitApp();
}

bool Initializer::InitializedAlreadyCheck() {
    if (_wasInitializerUsed == CurrentRun()) {
        Engine::Object::Destroy(gameObject());
        return true;
    }
    _wasInitializerUsed = CurrentRun();
    return false;
}

void Initializer::InitApp() {
    Engine::Time::setTargetFrameRate(kTargetFrameRate);
    StartRoutine(LoadServicesRoutine());
}

Engine::Routine Initializer::LoadServicesRoutine() {
    for (auto& service : _loadableCoreServices) service->StartLoad(*this);
    for (auto& service : _loadableCoreServices) {
        ILoadableService* loading = service.get();
        Engine::RoutineAwaiter loaded = Engine::WaitUntil([loading] { return loading->IsLoaded(); });
        co_await loaded;
    }

    // One start time serves the whole group, so the waits overlap instead of adding up: with a 10
    // s timeout and a first service that took 4 s, the second has 6 s left.
    double groupStart = Engine::Time::realtimeSinceStartup();
    for (auto& service : _asyncLoadableServices)
        if (service) service->StartLoad(*this);
    // A service that is ready already costs no frame: each wait tests its condition first.
    for (auto& service : _asyncLoadableServices)
        if (service && !service->IsLoaded()) co_await WaitForPlatformService(service.get(), groupStart);

    for (auto& service : _orderedLoadableServices) {
        if (!service) continue;
        service->StartLoad(*this);
        // The clock starts anew for each service here, so three that never load cost three full
        // timeouts.
        if (!service->IsLoaded())
            co_await WaitForPlatformService(service.get(), Engine::Time::realtimeSinceStartup());
    }
    OnAllServicesLoaded();
}

Engine::Routine Initializer::WaitForPlatformService(LoadableMonoService* service, double since) {
    Engine::Ref<LoadableMonoService> watched(service);
    double timeout = _platformServiceTimeout;
    // The condition is built outside the co_await: GCC 12 destroys a lambda temporary inside a
    // co_await operand twice, which would drop the captured handle's count below its holders.
    Engine::RoutineAwaiter loadedOrLate = Engine::WaitUntil([watched, since, timeout] {
        // A service destroyed while loading ends the wait at once, and the check below then logs
        // nothing.
        return !watched || watched->IsLoaded() || Engine::Time::realtimeSinceStartup() - since >= timeout;
    });
    co_await loadedOrLate;
    if (watched && !watched->IsLoaded())
        Engine::Debug::LogWarning("Start-up goes on without '" + watched->gameObject()->name() +
                                  "': it did not report loaded within " + Seconds(timeout));
}

void Initializer::OnAllServicesLoaded() {
    SceneManager::Instance->ChangeScene(_sceneToLoad, true);
    _initializationComplete = CurrentRun();
    Engine::Object::Destroy(gameObject());
}

}  // namespace AppCore
