/*
 * Reads physics.json, checks it as a whole, and only then passes layer names and ignored pairs to
 * the engine. Because a failed check throws before the first engine call, bad data leaves the
 * current physics settings as they were.
 */
#include "content/PhysicsLayers.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/Library.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Vantora::Content {

namespace {

// Looked up by name somewhere in the game.
const char* const kRequiredLayers[] = {"PlayerBody", "Walls", "Obstacle", "Player", "Rock", "Ragdoll"};

struct PhysicsLayersDef {
    std::vector<std::pair<std::string, int32_t>> layers;
    std::vector<std::pair<std::string, std::vector<std::string>>> ignoredCollisions;

    template <typename V>
    void Fields(V& v) {
        // An index must fit the engine's layer range, from 0 to LayerCount - 1.
        v("layers", layers, 0, Engine::LayerMask::LayerCount - 1);
        v("ignoredCollisions", ignoredCollisions);
    }
};

}  // namespace

void ApplyPhysicsLayers(const Library& library) {
    const DataNode& file = library.File("physics.json");
    PhysicsLayersDef def;
    library.Read(file, def);

    DataNode layers = file.Field("layers");
    std::map<std::string, int> byName;
    for (const auto& [name, index] : def.layers) {
        if (name.empty()) layers.Fail(name, "a layer needs a name");
        // The map is keyed by name, so a shared index takes a scan: with "Walls" on 8, a later
        // "Rock" on 8 fails and names "Walls".
        for (const auto& [otherName, other] : byName)
            if (other == index)
                layers.Fail(name, "shares index " + std::to_string(index) + " with \"" + otherName + "\"");
        byName[name] = index;
    }
    for (const char* required : kRequiredLayers)
        if (!byName.count(required))
            layers.Fail(required, "is missing; the game looks this layer up by name");

    DataNode ignored = file.Field("ignoredCollisions");
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [name, others] : def.ignoredCollisions) {
        // Both names are checked before byName[] is used, since that operator would quietly add an
        // unknown name with index 0.
        if (!byName.count(name)) ignored.Fail(name, "is not a layer in \"layers\"");
        for (const std::string& other : others) {
            if (!byName.count(other))
                ignored.Fail(name, "names \"" + other + "\", which is not a layer in \"layers\"");
            // One pair per listed name: "Player" with "Rock" and "Walls" gives two pairs.
            pairs.emplace_back(byName[name], byName[other]);
        }
    }
    for (const auto& [name, index] : def.layers) Engine::LayerMask::SetLayerName(index, name);
    for (const auto& [a, b] : pairs) Engine::Physics::IgnoreLayerCollision(a, b, true);
}

}  // namespace Vantora::Content
