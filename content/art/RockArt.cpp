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

// Six corners on the axes, eight faces: the coarsest rock, for where fog leaves only its outline.
// Its corners reach a little past the radius so that its faces stand about as far out as an
// icosahedron's.
std::shared_ptr<Engine::Mesh> Octahedron(float radius) {
    const float reach = radius * 1.2f;
    std::vector<Engine::Vector3> corners = {{reach, 0, 0},  {-reach, 0, 0}, {0, reach, 0},
                                            {0, -reach, 0}, {0, 0, reach},  {0, 0, -reach}};
    std::vector<uint32_t> triangles;
    for (uint32_t x : {0u, 1u})
        for (uint32_t y : {2u, 3u})
            for (uint32_t z : {4u, 5u}) {
                // Wound the way the icosphere's faces are: outward by the cross product.
                Engine::Vector3 a = corners[x], b = corners[y], c = corners[z];
                bool outward = Engine::Vector3::Dot(Engine::Vector3::Cross(b - a, c - a), a + b + c) >= 0.0f;
                triangles.insert(triangles.end(), {x, outward ? y : z, outward ? z : y});
            }
    auto mesh = std::make_shared<Engine::Mesh>("Octahedron");
    mesh->setVertices(std::move(corners));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

}  // namespace

std::shared_ptr<Engine::Mesh> RockMesh(const RockModel& m, int variant) {
    auto sphere =
        m.subdivisions < 0 ? Octahedron(m.radius) : Engine::MeshBuilder::Icosphere(m.radius, m.subdivisions);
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
