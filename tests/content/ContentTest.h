#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/Library.h"
#include "content/PhysicsLayers.h"
#include "content/Sounds.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "framework/services/Initializer.h"
#include "framework/utilities/PadRumble.h"
#include "tests/content/ContentWorld.h"

namespace VantoraTest {

inline const std::string kDataDir = VANTORA_SOURCE_DATA_DIR;

// A copy of the shipped scene data in a folder of its own, to break one field at a time.
class ScratchData {
public:
    ScratchData() {
        _dir = std::filesystem::temp_directory_path() /
               ("vantora-data-" + std::to_string(std::random_device{}()));
        std::filesystem::copy(kDataDir, _dir, std::filesystem::copy_options::recursive);
    }
    ~ScratchData() { std::filesystem::remove_all(_dir); }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    std::string dir() const { return _dir.string(); }

    void Edit(const std::string& file, const std::function<void(nlohmann::ordered_json&)>& change) {
        std::ifstream in(_dir / file);
        nlohmann::ordered_json json =
            nlohmann::ordered_json::parse(in, nullptr, true, /*ignore_comments=*/true);
        change(json);
        std::ofstream(_dir / file) << json.dump(2);
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(_dir / file) << text; }
    void Remove(const std::string& file) { std::filesystem::remove(_dir / file); }

private:
    std::filesystem::path _dir;
};

// Frames the first scene may take to hand over to Main; a platform starter that never reports
// loaded holds it for its time-out.
constexpr int kStartUpFrameLimit = 600;

// Runs the first scene until it has handed over to the scene it loads; false when it has not after
// kStartUpFrameLimit frames.
inline bool RunStartUp(Engine::World& world) {
    for (int i = 0; i < kStartUpFrameLimit; ++i) {
        Engine::Scene* active = Engine::SceneManager::GetActiveScene();
        if (AppCore::Initializer::InitializationComplete() && active && active->name() != "InitScene")
            return true;
        world.RunFrame();
    }
    return false;
}

// The error a start from `dir` stops with: reading the library (with `texts` in place of some
// files), running the first scene until it has built the services and loaded Main, then `frames`
// frames. "" when it starts.
inline std::string StartError(const std::string& dir, const std::map<std::string, std::string>& texts = {},
                              int frames = 0) {
    Engine::MemoryPrefsStore prefs;
    Engine::PrefsStore::SetCurrent(&prefs);
    LocalStartupSdks sdks;
    std::string error;
    {
        Engine::World world;
        Engine::PhysicsWorld physics;
        world.AddModule(&physics);
        Engine::NullRenderer renderer(&world);
        try {
            Vantora::Content::Library library(dir, texts);
            Vantora::Content::ReadMixerSettings(library);
            Vantora::Content::ApplyPhysicsLayers(library);
            library.RegisterScenes();
            Engine::SceneManager::LoadScene("InitScene");
            if (!RunStartUp(world)) error = "start-up did not reach the game scene";
            // What the program reads beside the scenes: the pad's rumble, the splash a window opens on,
            // and the colours of the debug view (the program checks those values itself).
            AppCore::PadRumble rumble;
            library.Read(library.File("controls.json").Field("rumble"), rumble);
            Engine::Object::DestroyImmediate(library.Instantiate(Vantora::Content::kSplashScene));
            (void)library.File("logview.json").Field("debugDrawing");
            // As the game's start: once everything is built, every top-level key must have been read.
            if (error.empty()) library.CheckKnownKeys();
            world.RunFrames(frames);
        } catch (const Vantora::Content::DataError& e) {
            error = e.what();
        }
        world.RemoveModule(&physics);
    }
    Engine::PrefsStore::SetCurrent(nullptr);
    return error;
}

// A solid box on the physics layer `layer` at `at`, seen by the next query.
inline Engine::GameObject* Block(Engine::Vector3 at, const char* layer, Engine::Vector3 size = {6, 6, 6}) {
    auto* go = Engine::GameObject::Create("Block");
    go->setLayer(Engine::LayerMask::NameToLayer(layer));
    go->transform()->setPosition(at);
    go->AddComponent<Engine::BoxCollider>()->setSize(size);
    Engine::Physics::SyncTransforms();
    return go;
}

// The first object named `name` in `root`'s tree, `root` included, depth first.
inline Engine::Transform* FindDeep(Engine::Transform* root, const std::string& name) {
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (Engine::Transform* found = FindDeep(root->GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace VantoraTest
