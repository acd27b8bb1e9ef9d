/*
 * Starts the social, stats and mobile services through their loaders, using local SDKs that write
 * what happens to an event journal. Each test makes its own world and journal, calls StartLoad and
 * then compares IsLoaded, the attempt count and the recorded events. No frames are run, so the
 * loading checked here has to finish inside the StartLoad call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/EventJournal.h"
#include "engine/platform/StartupSdks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/MobileServicesInitializer.h"
#include "game/services/SocialServiceLoader.h"
#include "game/services/StatsServiceLoader.h"

using namespace Vantora;

namespace {

// What the local SDKs recorded, as "service/name".
std::vector<std::string> Recorded(Engine::EventJournal& journal) {
    // Take empties the journal, so each call returns only what was recorded since the one before.
    std::vector<std::string> names;
    for (const Engine::EventRecord& r : journal.Take()) names.push_back(r.service + "/" + r.name);
    return names;
}

// Makes its journal the current one for as long as it lives. The destructor clears the pointer
// before the member is destroyed, so nothing can record into a dead journal.
struct Journal {
    Journal() { Engine::EventJournal::SetCurrent(&journal); }
    ~Journal() { Engine::EventJournal::SetCurrent(nullptr); }
    Engine::EventJournal journal;
};

}  // namespace

TEST(SocialServiceLoader, RetriesAFailedStartUpToItsBoundAndIsLoadedOnlyOnceTheAppIsActivated) {
    struct Case {
        int failures;
        bool loaded;
        int attempts;
        std::vector<std::string> recorded;
    };
    // With a bound of 3, two failures leave one attempt that succeeds: three attempts, loaded.
    // Three failures use up the bound, so there is no fourth attempt, no activation, and the
    // loader stays unloaded.
    for (const Case& c :
         {Case{0, true, 1, {"social/initialized", "social/app_activated"}},
          Case{2,
               true,
               3,
               {"social/init_failed", "social/init_failed", "social/initialized", "social/app_activated"}},
          Case{3, false, 3, {"social/init_failed", "social/init_failed", "social/init_failed"}}}) {
        Engine::World world;
        Journal j;
        Engine::SocialSdk sdk(c.failures);
        auto* loader =
            Engine::GameObject::Create("SocialServiceLoader")->AddComponent<SocialServiceLoader>(&sdk);
        // Has to be set before StartLoad, which makes all its attempts within the one call.
        loader->_maxInitAttempts = 3;
        EXPECT_FALSE(loader->IsLoaded());
        loader->StartLoad(*loader);
        EXPECT_EQ(loader->IsLoaded(), c.loaded) << c.failures << " failures";
        EXPECT_EQ(sdk.attempts(), c.attempts) << c.failures << " failures";
        EXPECT_EQ(Recorded(j.journal), c.recorded) << c.failures << " failures";
    }
}

TEST(SocialServiceLoader, AnSdkAlreadyUpIsOnlyActivated) {
    Engine::World world;
    Journal j;
    Engine::SocialSdk sdk;
    // Brings the SDK up without the loader. The Take that follows drops the record of it, so only
    // the loader's own events remain to be compared.
    sdk.Init({}, {});
    j.journal.Take();
    auto* loader = Engine::GameObject::Create("SocialServiceLoader")->AddComponent<SocialServiceLoader>(&sdk);
    loader->_maxInitAttempts = 3;
    loader->StartLoad(*loader);
    EXPECT_TRUE(loader->IsLoaded());
    // The single attempt is the direct Init above; the loader added none.
    EXPECT_EQ(sdk.attempts(), 1);
    EXPECT_EQ(Recorded(j.journal), std::vector<std::string>{"social/app_activated"});
}

TEST(StartupStarters, TheStatsServiceNeverHoldsStartUpAndTheRuntimeIsLoadedOnceInitialised) {
    Engine::World world;
    Journal j;
    Engine::StatsService stats;
    auto* statsLoader =
        Engine::GameObject::Create("StatsServiceLoader")->AddComponent<StatsServiceLoader>(&stats);
    EXPECT_TRUE(statsLoader->IsLoaded()) << "before it starts, too";
    statsLoader->StartLoad(*statsLoader);
    EXPECT_TRUE(stats.IsInitialized());

    Engine::MobileServicesRuntime runtime;
    Engine::GameObject* holder = Engine::GameObject::Create("Initializer");
    // Created under a holder to show that it detaches itself: its parent is already null right
    // after AddComponent.
    auto* first = Engine::GameObject::Create("MobileServicesInitializer", holder->transform())
                      ->AddComponent<MobileServicesInitializer>(&runtime);
    EXPECT_EQ(MobileServicesInitializer::Instance.get(), first);
    EXPECT_EQ(first->transform()->parent(), nullptr) << "it outlives the initializer it was made under";
    EXPECT_FALSE(first->IsLoaded());
    first->StartLoad(*first);
    // The second call must change nothing; the journal below holds one entry for the runtime.
    first->StartLoad(*first);
    EXPECT_TRUE(first->IsLoaded());
    // The journal hasn't been taken since the test began, so the stats entry comes first.
    EXPECT_EQ(Recorded(j.journal),
              (std::vector<std::string>{"stats/initialized", "mobile_services/initialized"}))
        << "the runtime is initialised once";

    Engine::GameObject* later = Engine::GameObject::Create("Later");
    // The returned pointer is ignored because the component is gone by the time AddComponent
    // returns. The first instance stays registered.
    later->AddComponent<MobileServicesInitializer>(&runtime);
    EXPECT_EQ(later->GetComponent<MobileServicesInitializer>(), nullptr) << "a second one removes itself";
    EXPECT_EQ(MobileServicesInitializer::Instance.get(), first);
}
