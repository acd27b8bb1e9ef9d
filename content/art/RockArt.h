#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vector3.h"

namespace Engine {
class Mesh;
}

namespace Vantora::Content {

// A procedural rock: an icosphere pushed in and out per corner by a seeded pattern, stretched,
// then faceted.
struct RockModel {
    uint32_t seed = 0;
    float radius = 0;
    int32_t subdivisions = 0;  // -1: an octahedron, coarser than any icosphere
    float roughness = 0;       // the largest push, as a fraction of the radius
    Engine::Vector3 stretch{};

    template <typename V>
    void Fields(V& v) {
        v("seed", seed, 0, INT32_MAX);
        v("radius", radius, 0.1, 1000);
        v("subdivisions", subdivisions, -1, 3);
        v("roughness", roughness, 0, 0.9);
        v("stretch", stretch, 0.001, 1000);
    }
};

// Named "Rock_<variant>". The same seed keeps the same corners at any subdivision, so a coarser
// copy has the same outline.
std::shared_ptr<Engine::Mesh> RockMesh(const RockModel& model, int variant);

}  // namespace Vantora::Content
