#include "content/art/RockArt.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace Vantora::Content {

namespace {

// A value in [-1, 1] that depends only on the seed and the corner, so every run builds the same rocks
// without touching the game's random numbers.
float Noise(uint32_t seed, uint32_t corner) {
    uint32_t h = seed * 0x9E3779B9u ^ (corner + 0x7F4A7C15u) * 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h) / 2147483647.5f - 1.0f;
}

}  // namespace

std::shared_ptr<Engine::Mesh> RockMesh(const RockModel& m, int variant) {
    auto sphere = Engine::MeshBuilder::Icosphere(m.radius, m.subdivisions);
    std::vector<Engine::Vector3> corners = sphere->vertices();
    for (size_t i = 0; i < corners.size(); ++i) {
        float push = 1.0f + m.roughness * Noise(m.seed, static_cast<uint32_t>(i));
        corners[i] = Engine::Vector3::Scale(corners[i] * push, m.stretch);
    }
    sphere->setVertices(std::move(corners));
    sphere->setName("Rock_" + std::to_string(variant));
    return sphere;
}

}  // namespace Vantora::Content
