#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/DataNode.h"
#include "content/FieldReader.h"
#include "engine/scene/Prefab.h"

namespace Engine {
class AudioClip;
class GameObject;
class Material;
class Transform;
}  // namespace Engine

namespace Vantora::Content {

// The program's own opening scene: a window shows the game's mark here before the game's scenes,
// so it is not one of the SceneName scenes the game asks for.
inline constexpr const char* kSplashScene = "Splash";

// The scene data of one data folder, read and parsed once: its files, the shared materials, the
// broadcast orders and the scene lists, and the prefabs that build objects from them. The game, the
// tests and the benchmarks build every object through this.
class Library {
public:
    // Reads every .json file of `dir`; throws DataError naming the file (and field) at the first
    // that is missing or malformed.
    explicit Library(std::string dir);
    // The same, with some files' text given here instead of read from `dir` (keyed by file name).
    Library(std::string dir, const std::map<std::string, std::string>& texts);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    const std::string& dir() const { return _dir; }
    // The top-level object of `name` ("player.json"); throws DataError when there is no such file.
    const DataNode& File(const std::string& name) const;
    // Shared by every user, so renderers that use it batch together; nullptr for an unknown name.
    std::shared_ptr<Engine::Material> Material(const std::string& name) const;
    std::optional<int32_t> BroadcastOrder(const std::string& key) const;
    // The clips of sounds.json, rendered when first heard; nullptr for an unknown name.
    std::shared_ptr<Engine::AudioClip> Clip(const std::string& name) const;
    const std::vector<std::shared_ptr<Engine::AudioClip>>& Clips() const { return _clips; }

    // A context for reading fields of objects under `root`.
    ReadContext Context(Engine::GameObject* root) const;
    // Reads `node` into `record` with references starting at `root`.
    template <Record T>
    void Read(const DataNode& node, T& record, Engine::GameObject* root = nullptr) const {
        ReadContext context = Context(root);
        ReadFields(node, record, context);
    }

    // Builds the prefab registered as `name` under `parent` in the scene being built; throws
    // DataError for an unknown name or bad scene data.
    Engine::GameObject* Instantiate(const std::string& name, Engine::Transform* parent = nullptr) const;
    // The prefab as an engine template, for pools.
    Engine::Prefab Template(const std::string& name) const;

    // The framework services' prefabs in the order scenes.json lists them; the first scene's
    // initializer makes them.
    const std::vector<std::string>& Services() const { return _services; }
    // Creates those services at once (they survive scene changes), for tests and tools that build
    // scenes without the first one.
    void CreateServices() const;
    // Registers every scene of scenes.json with the engine; each builds its prefabs in list order.
    void RegisterScenes() const;
    const std::vector<std::string>& SceneList(const std::string& scene) const;
    // Throws DataError naming the file and key for the first top-level key of any file that nothing
    // has read: run once every object has been built.
    void CheckKnownKeys() const;

private:
    std::string _dir;
    std::map<std::string, DataNode> _files;
    std::map<std::string, std::shared_ptr<Engine::Material>> _materials;
    std::map<std::string, int32_t> _orders;
    std::vector<std::shared_ptr<Engine::AudioClip>> _clips;
    std::vector<std::string> _services;
    std::map<std::string, std::vector<std::string>> _scenes;
};

}  // namespace Vantora::Content
