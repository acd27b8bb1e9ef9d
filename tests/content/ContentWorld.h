#pragma once

#include <string>
#include <vector>

#include "content/Library.h"
#include "content/PhysicsLayers.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/StartupSdks.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPrefsStore.h"

// No test framework here: the benchmarks build their scenes with it too.
namespace VantoraTest {

// The local SDKs the first scene's starters bring up, as the program opens them.
struct LocalStartupSdks {
    LocalStartupSdks() {
        Engine::SocialSdk::SetCurrent(&social);
        Engine::StatsService::SetCurrent(&stats);
        Engine::MobileServicesRuntime::SetCurrent(&mobile);
    }
    ~LocalStartupSdks() {
        Engine::SocialSdk::SetCurrent(nullptr);
        Engine::StatsService::SetCurrent(nullptr);
        Engine::MobileServicesRuntime::SetCurrent(nullptr);
    }
    LocalStartupSdks(const LocalStartupSdks&) = delete;
    LocalStartupSdks& operator=(const LocalStartupSdks&) = delete;

    Engine::SocialSdk social;
    Engine::StatsService stats;
    Engine::MobileServicesRuntime mobile;
};

// The headless engine with the game's physics layers and services, building prefabs from the
// shipped scene data (or from `dir`).
class ContentWorld {
public:
    explicit ContentWorld(const std::string& dir = VANTORA_SOURCE_DATA_DIR, int screenWidth = 540,
                          int screenHeight = 960)
        : renderer(&world, screenWidth, screenHeight), library(dir) {
        world.AddModule(&physics);
        Vantora::Content::ApplyPhysicsLayers(library);
        library.CreateServices();
    }
    ~ContentWorld() { world.RemoveModule(&physics); }

    // Builds the prefabs in order, each as a root of the scene.
    void Build(const std::vector<std::string>& prefabs) {
        for (const std::string& prefab : prefabs) library.Instantiate(prefab);
    }
    // The whole Main scene.
    void BuildMain() { Build(library.SceneList("Main")); }

    Engine::MemoryPrefsStore prefs;
    Engine::ScriptedInputDevice pointer;

private:
    // The store and the pointer stay current until the world's objects are gone, which save as
    // they go.
    struct Current {
        Current(Engine::PrefsStore* store, Engine::ScriptedInputDevice* device) {
            Engine::PrefsStore::SetCurrent(store);
            Engine::Input::SetDevice(device);
        }
        ~Current() {
            Engine::Input::SetDevice(nullptr);
            Engine::PrefsStore::SetCurrent(nullptr);
        }
    } _current{&prefs, &pointer};

public:
    Engine::PhysicsWorld physics;
    Engine::World world;
    Engine::NullRenderer renderer;
    Vantora::Content::Library library;
};

}  // namespace VantoraTest
