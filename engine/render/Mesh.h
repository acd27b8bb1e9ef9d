#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

// Triangles with per-vertex positions, normals, colours and uvs. Triangles are three indices each,
// clockwise seen from the front (the side the normal points to). Missing colours read as white and
// missing uvs as zero. Meshes are shared assets: renderers hold them by shared_ptr.
//
// For a skinned renderer every vertex may name a bone; with bind poses the vertices are in mesh
// space at bind time, without them in the space of their bone.
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    explicit Mesh(std::string name = "Mesh");
    // A copy is a new mesh with its own identity.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    // The bounds follow the vertices.
    const std::vector<Vector3>& vertices() const { return _vertices; }
    void setVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return _normals; }
    void setNormals(std::vector<Vector3> normals);
    const std::vector<Color>& colors() const { return _colors; }
    void setColors(std::vector<Color> colors);
    const std::vector<Vector2>& uv() const { return _uv; }
    void setUv(std::vector<Vector2> uv);
    const std::vector<uint32_t>& triangles() const { return _triangles; }
    void setTriangles(std::vector<uint32_t> triangles);
    const std::vector<int>& boneIndices() const { return _boneIndices; }
    void setBoneIndices(std::vector<int> boneIndices);
    const std::vector<Matrix4x4>& bindposes() const { return _bindposes; }
    void setBindposes(std::vector<Matrix4x4> bindposes);

    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    int triangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    const Bounds& bounds() const { return _bounds; }

    void RecalculateBounds();
    // Area-weighted average of the faces around each vertex; split vertices keep hard edges.
    void RecalculateNormals();
    void Clear();
    // Whether every index is in range and the attribute arrays match the vertices.
    bool IsValid() const;

    // Identity and change count, for whoever caches a copy (the GPU side).
    uint64_t id() const { return _id; }
    uint32_t version() const { return _version; }

private:
    void Changed() { ++_version; }

    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<Vector2> _uv;
    std::vector<uint32_t> _triangles;
    std::vector<int> _boneIndices;
    std::vector<Matrix4x4> _bindposes;
    Bounds _bounds;
    uint64_t _id;
    uint32_t _version = 0;
};

}  // namespace Engine
