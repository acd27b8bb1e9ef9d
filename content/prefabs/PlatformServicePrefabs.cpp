// The game's platform services (advertising, analytics, leaderboards) and the overlay the local
// advertising and share services draw on: one object each, made before any scene, from
// platform.json. Each drives the local service the program opened, or none in a bare test world.
#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/StartupSdks.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/AdvertisementOverlay.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LeaderboardsManager.h"
#include "game/services/MobileServicesInitializer.h"
#include "game/services/SocialServiceLoader.h"
#include "game/services/StatsServiceLoader.h"

namespace Vantora::Content {

Engine::GameObject* BuildAdvertisementManager(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("AdvertisementManager", parent);
    auto* manager = go->AddComponent<AdvertisementManager>(Engine::AdvertisingService::Current());
    library.Read(library.File("platform.json").Field("advertisementManager"), *manager, go);
    return go;
}

Engine::GameObject* BuildAnalyticsManager(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("AnalyticsManager", parent);
    library.Read(library.File("platform.json").Field("analyticsManager"),
                 *go->AddComponent<AnalyticsManager>(), go);
    return go;
}

Engine::GameObject* BuildLeaderboardsManager(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("LeaderboardsManager", parent);
    auto* manager = go->AddComponent<LeaderboardsManager>(Engine::GameServices::Current());
    library.Read(library.File("platform.json").Field("leaderboardsManager"), *manager, go);
    return go;
}

// The start-up starters of the outside SDKs, placed under the initializer (startup.json).
Engine::GameObject* BuildSocialServiceLoader(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("SocialServiceLoader", parent);
    library.Read(library.File("platform.json").Field("socialServiceLoader"),
                 *go->AddComponent<SocialServiceLoader>(Engine::SocialSdk::Current()), go);
    return go;
}

Engine::GameObject* BuildStatsServiceLoader(const Library&, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("StatsServiceLoader", parent);
    go->AddComponent<StatsServiceLoader>(Engine::StatsService::Current());
    return go;
}

Engine::GameObject* BuildMobileServicesInitializer(const Library&, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("MobileServicesInitializer", parent);
    go->AddComponent<MobileServicesInitializer>(Engine::MobileServicesRuntime::Current());
    return go;
}

Engine::GameObject* BuildPlatformOverlay(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("PlatformOverlay", parent);
    // Its buttons take touches from the start; a later scene's event system leaves the routing to it.
    Engine::GameObject::Create("EventSystem", go->transform())->AddComponent<Engine::EventSystem>();
    auto* overlay = go->AddComponent<AdvertisementOverlay>(Engine::AdvertisingService::Current(),
                                                           Engine::ShareSheet::Current());
    library.Read(library.File("platform.json").Field("advertisementOverlay"), *overlay, go);
    return go;
}

}  // namespace Vantora::Content
