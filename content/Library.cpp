/*
 * Parses the .json files of one folder into memory and turns materials.json, sounds.json and
 * scenes.json into lookup tables keyed by name. The constructor does that work and its checks, so
 * a bad name stops construction before anything is built. Afterwards the const methods answer from
 * those tables, and Instantiate hands this object to a prefab builder, which can read its own data
 * through it. Scene callbacks and templates keep a raw pointer to the library, so it has to
 * outlive them.
 */
#include "content/Library.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "content/Prefabs.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "framework/scenes/SceneName.h"

namespace Vantora::Content {

namespace {

// One entry of materials.json. The color is optional, so white stands when the entry leaves it
// out.
struct MaterialDef {
    Engine::MaterialKind kind{};
    Engine::Color color = Engine::Color::white();

    template <typename V>
    void Fields(V& v) {
        v("kind", kind);
        v.Optional("color", color);
    }
};

// The pairs sit in vectors, which keep the order they were read in; the constructor copies them
// into maps for lookup.
struct ScenesDef {
    std::vector<std::string> services;
    std::vector<std::pair<std::string, std::vector<std::string>>> scenes;
    std::vector<std::pair<std::string, int32_t>> broadcastOrder;

    template <typename V>
    void Fields(V& v) {
        v("services", services);
        v("scenes", scenes);
        // Orders outside -1,000,000 to 1,000,000 are refused.
        v("broadcastOrder", broadcastOrder, -1e6, 1e6);
    }
};

// The names must have been read from this same list: index i is used on both sides, so the failure
// points at the offending element and not just at the list.
void CheckPrefabNames(const DataNode& list, const std::vector<std::string>& names) {
    std::vector<DataNode> elements = list.Elements();
    for (size_t i = 0; i < names.size(); ++i)
        if (!FindPrefab(names[i])) elements[i].Fail("names \"" + names[i] + "\", which is not a prefab");
}

// The game asks for its scenes by SceneName: each needs a list here, and a list no SceneName names
// could never be loaded (but for the splash, which the program itself opens).
void CheckSceneNames(const DataNode& list, const std::map<std::string, std::vector<std::string>>& scenes) {
    // A missing scene has no key to point at, so it is reported on the list itself; an unknown one
    // is reported under its own key.
    for (const Engine::EnumName<AppCore::SceneName>& scene : EnumNames(AppCore::SceneName{}))
        if (!scenes.count(scene.name)) list.Fail(std::string("has no scene ") + scene.name);
    for (const auto& [name, prefabs] : scenes) {
        AppCore::SceneName known;
        if (name != kSplashScene && !Engine::ParseName(name, known))
            list.Fail(name, "is not a scene the game loads (a SceneName)");
    }
}

}  // namespace

Library::Library(std::string dir) : Library(std::move(dir), {}) {}

// The argument is moved into _dir, so the body uses _dir from here on.
Library::Library(std::string dir, const std::map<std::string, std::string>& texts) : _dir(std::move(dir)) {
    namespace fs = std::filesystem;
    std::error_code error;
    // With an error code, a missing or unreadable folder gives false instead of a filesystem
    // exception, so callers see a DataError.
    if (!fs::is_directory(_dir, error)) throw DataError(_dir + ": cannot be read (no scene data folder)");
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(_dir, error))
        if (entry.path().extension() == ".json") paths.push_back(entry.path());
    // Directory order is unspecified; sorting makes the first bad file reported the same on each
    // run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        std::string name = path.filename().string();
        // The loop runs over files on disk, so a given text replaces a file that exists; a key
        // that matches no .json file in the folder is not used.
        auto given = texts.find(name);
        _files.emplace(name, given == texts.end() ? DataNode::Load(path.string())
                                                  : DataNode::Parse(given->second, path.string()));
    }

    const DataNode& materials = File("materials.json");
    for (const std::string& name : materials.Keys()) {
        MaterialDef def;
        Read(materials.Field(name), def);
        auto material = std::make_shared<Engine::Material>(def.kind, def.color);
        material->setName(name);
        _materials[name] = std::move(material);
    }

    const DataNode clips = File("sounds.json").Field("clips");
    std::vector<Engine::SynthClip> descriptors;
    ReadValue(clips, descriptors, Context(nullptr));
    // Parallel to descriptors, so a duplicate can be reported at its own entry.
    std::vector<DataNode> clipNodes = clips.Elements();
    for (size_t i = 0; i < descriptors.size(); ++i) {
        // Checked before the clip is added, or it would find itself. The search also covers the
        // stepped clips of earlier entries.
        if (Clip(descriptors[i]._name))
            clipNodes[i].Fail("_name", "\"" + descriptors[i]._name + "\" is used twice");
        _clips.push_back(Engine::SynthesizeWhenHeard(descriptors[i]));
        // Steps count from 1 because the plain clip is already in: _steps of 3 adds three more
        // clips, four in all, and 0 adds none.
        for (int k = 1; k <= descriptors[i]._steps; ++k)
            _clips.push_back(Engine::SynthesizeWhenHeard(Engine::SteppedClip(descriptors[i], k)));
    }

    const DataNode& scenes = File("scenes.json");
    ScenesDef def;
    Read(scenes, def);
    for (const auto& [key, order] : def.broadcastOrder) _orders[key] = order;
    _services = def.services;
    CheckPrefabNames(scenes.Field("services"), _services);
    for (const auto& [name, prefabs] : def.scenes) {
        CheckPrefabNames(scenes.Field("scenes").Field(name), prefabs);
        _scenes[name] = prefabs;
    }
    // Runs last because it compares the finished _scenes map with the enum in both directions.
    CheckSceneNames(scenes.Field("scenes"), _scenes);
}

Library::~Library() = default;

// The reference points into _files, which is filled only by the constructor, so it stays valid as
// long as the library does.
const DataNode& Library::File(const std::string& name) const {
    auto it = _files.find(name);
    if (it == _files.end()) throw DataError(_dir + "/" + name + ": cannot be read (missing scene data file)");
    return it->second;
}

std::shared_ptr<Engine::Material> Library::Material(const std::string& name) const {
    auto it = _materials.find(name);
    return it == _materials.end() ? nullptr : it->second;
}

// An empty result means the key is not listed, which differs from a listed order of 0.
std::optional<int32_t> Library::BroadcastOrder(const std::string& key) const {
    auto it = _orders.find(key);
    if (it == _orders.end()) return std::nullopt;
    return it->second;
}

// A linear search in load order; the constructor also relies on it to find duplicates.
std::shared_ptr<Engine::AudioClip> Library::Clip(const std::string& name) const {
    for (const auto& clip : _clips)
        if (clip->name() == name) return clip;
    return nullptr;
}

ReadContext Library::Context(Engine::GameObject* root) const {
    ReadContext context;
    context.root = root;
    context.library = this;
    return context;
}

Engine::GameObject* Library::Instantiate(const std::string& name, Engine::Transform* parent) const {
    PrefabBuilder build = FindPrefab(name);
    if (!build) throw DataError("no prefab is registered as \"" + name + "\"");
    return build(*this, parent);
}

// The name is checked now, so an unknown one fails where the template is made and not at its first
// use. The lambda keeps its own copy of the name.
Engine::Prefab Library::Template(const std::string& name) const {
    if (!FindPrefab(name)) throw DataError("no prefab is registered as \"" + name + "\"");
    return Engine::Prefab(name,
                          [this, name](Engine::Transform* parent) { return Instantiate(name, parent); });
}

// Follows list order, so a service that needs another must be listed after it.
void Library::CreateServices() const {
    for (const std::string& service : _services) {
        Engine::GameObject* go = Instantiate(service);
        Engine::SceneManager::DontDestroyOnLoad(go);
    }
}

// The prefabs are built inside the callback, which holds its own copy of the list.
void Library::RegisterScenes() const {
    for (const auto& [scene, prefabs] : _scenes)
        Engine::SceneManager::RegisterScene(scene, [this, list = prefabs](Engine::Scene&) {
            for (const std::string& prefab : list) Instantiate(prefab);
        });
}

void Library::CheckKnownKeys() const {
    for (const auto& [name, file] : _files) file.CheckKnownKeys();
}

// An unknown scene gets a shared empty list, so the returned reference is valid but looks the same
// as a scene without prefabs.
const std::vector<std::string>& Library::SceneList(const std::string& scene) const {
    static const std::vector<std::string> none;
    auto it = _scenes.find(scene);
    return it == _scenes.end() ? none : it->second;
}

}  // namespace Vantora::Content
