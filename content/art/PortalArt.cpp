/*
 * Builds a portal's two meshes: a frame merged from two tori, and a flat disc computed vertex by
 * vertex, whose spiral lives in its vertex colours. The frame is sized by the settings, while the
 * disc has radius 1 and gets its size where it is placed. The two functions share no state and
 * each returns a new mesh.
 */
#include "content/art/PortalArt.h"

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace Vantora::Content {

using Engine::Color;
using Engine::Vector3;

std::shared_ptr<Engine::Mesh> PortalRingMesh(const PortalArtDef& art) {
    auto mesh = std::make_shared<Engine::Mesh>("PortalRing");
    Engine::MeshBuilder::Append(
        *mesh, *Engine::MeshBuilder::Torus(art.ringRadius, art.ringTube, art.ringSegments, 6));
    // The thin ring's centre line lies 1.6 tubes further in: radius 9 and tube 1.2 give 9 - 1.92 =
    // 7.08.
    float inner = art.ringRadius - art.ringTube * 1.6f;
    Engine::MeshBuilder::Append(*mesh,
                                *Engine::MeshBuilder::Torus(inner, art.ringTube * 0.35f, art.ringSegments, 4),
                                Engine::Matrix4x4::identity(), Color(0.8f, 0.8f, 0.8f, 1.0f));
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Engine::Mesh> SwirlMesh(const PortalArtDef& art) {
    const int rings = art.swirlRings, sectors = art.swirlSectors;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Engine::Vector2> uvs;
    std::vector<uint32_t> triangles;
    // The centre, then ring after ring outwards.
    vertices.push_back(Vector3::zero());
    colors.push_back(art.swirlCore);
    uvs.push_back({0.5f, 0.5f});
    for (int r = 1; r <= rings; ++r) {
        float radius = static_cast<float>(r) / static_cast<float>(rings);
        // Each ring turns a little further, so the arms wind.
        float wind = 2.0f * Engine::Mathf::PI * art.swirlTwist * radius;
        for (int s = 0; s < sectors; ++s) {
            float a = 2.0f * Engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(sectors);
            vertices.push_back({std::cos(a) * radius, std::sin(a) * radius, 0.0f});
            // This is the cosine of arms * (a - wind), so it peaks at evenly spaced angles that
            // shift with the ring's wind. The arm count must stay whole, or the colours would jump
            // where the last sector meets the first.
            float band = 0.5f + 0.5f * std::cos(static_cast<float>(art.swirlArms) * a - wind * art.swirlArms);
            Color c = Color::Lerp(art.swirlGap, art.swirlArm, band);
            // The core colour fades out by radius 0.4. With 8 rings, ring 1 (radius 0.125) is 31%
            // arm colour and ring 4 (0.5) is clamped to 100%.
            colors.push_back(Color::Lerp(art.swirlCore, c, std::min(1.0f, radius * 2.5f)));
            // The particle material fades towards the uv rim; the outer ring sits just inside it.
            float u = 0.5f + 0.47f * std::cos(a) * radius, v = 0.5f + 0.47f * std::sin(a) * radius;
            uvs.push_back({u, v});
        }
    }
    // Ring 0 is the single centre vertex. The modulo joins the last sector to the first: with 48
    // sectors, index(2, 48) is 49, the same as index(2, 0).
    auto index = [&](int ring, int sector) {
        return ring == 0 ? 0u : static_cast<uint32_t>(1 + (ring - 1) * sectors + (sector % sectors));
    };
    for (int s = 0; s < sectors; ++s)
        triangles.insert(triangles.end(), {index(0, 0), index(1, s), index(1, s + 1)});
    for (int r = 1; r < rings; ++r)
        for (int s = 0; s < sectors; ++s) {
            uint32_t a = index(r, s), b = index(r, s + 1), c = index(r + 1, s + 1), d = index(r + 1, s);
            // Both halves of the quad wind the same way round as the centre fan, so the whole disc
            // faces one side.
            triangles.insert(triangles.end(), {a, d, c, a, c, b});
        }
    // The count must be read here, before the vertices are moved into the mesh.
    normals.assign(vertices.size(), Vector3::back());
    auto mesh = std::make_shared<Engine::Mesh>("PortalSwirl");
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setColors(std::move(colors));
    mesh->setUv(std::move(uvs));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

}  // namespace Vantora::Content
