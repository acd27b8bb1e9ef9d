#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Procedural meshes for the low-poly art, centred on the origin. Box, cylinder, cone and torus give
// each face its own vertices; the icosphere shares its vertices so it can be bent (rocks). The
// renderer lights every face flat either way, and shared vertices are cheaper to draw.
struct MeshBuilder {
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    // 20 * 4^subdivisions triangles; normals point away from the centre.
    static std::shared_ptr<Mesh> Icosphere(float radius = 0.5f, int subdivisions = 1);
    // Along +y, from -height/2 to +height/2; a top radius of 0 makes a cone.
    static std::shared_ptr<Mesh> Cylinder(float bottomRadius = 0.5f, float topRadius = 0.5f,
                                          float height = 1.0f, int sides = 8);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int sides = 8) {
        return Cylinder(radius, 0.0f, height, sides);
    }
    // A ring in the xy plane around the z axis, so it faces the flight direction.
    static std::shared_ptr<Mesh> Torus(float radius = 1.0f, float tubeRadius = 0.25f, int segments = 16,
                                       int sides = 6);
    // In the xy plane, facing -z (towards a camera looking along +z); uvs 0..1.
    static std::shared_ptr<Mesh> Quad(Vector2 size = {1.0f, 1.0f});

    // A vertex per triangle corner, each with its face's normal, for when the mesh data itself needs
    // face normals. Not needed for the faceted look, and three times the vertices to draw.
    static std::shared_ptr<Mesh> FlatShaded(const Mesh& mesh);
    // Adds `part` to `target` moved by `transform`, its colours multiplied by `tint`, its vertices given
    // to `bone` (-1: none). A mirroring transform keeps the faces pointing outwards.
    static void Append(Mesh& target, const Mesh& part, const Matrix4x4& transform = Matrix4x4::identity(),
                       Color tint = Color::white(), int bone = -1);
};

}  // namespace Engine
