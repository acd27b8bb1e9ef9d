/*
 * Holds mesh data and keeps its change count in step with edits. The attribute setters replace a
 * whole array and bump the version, which tells a cache holding this id that its copy is stale.
 * Arrays may disagree while a mesh is being filled one setter at a time; IsValid checks the
 * finished result.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh(std::string name) : _name(std::move(name)), _id(g_nextMeshId++) {}

// The version is not copied and starts again at 0, which is unambiguous because the id is new. The
// enable_shared_from_this base is default-built, so the copy does not share the original's
// ownership.
Mesh::Mesh(const Mesh& other)
    : std::enable_shared_from_this<Mesh>(),
      _name(other._name),
      _vertices(other._vertices),
      _normals(other._normals),
      _colors(other._colors),
      _uv(other._uv),
      _triangles(other._triangles),
      _boneIndices(other._boneIndices),
      _bindposes(other._bindposes),
      _bounds(other._bounds),
      _id(g_nextMeshId++) {}

void Mesh::setVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    RecalculateBounds();
    Changed();
}

void Mesh::setNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    Changed();
}

void Mesh::setColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    Changed();
}

void Mesh::setUv(std::vector<Vector2> uv) {
    _uv = std::move(uv);
    Changed();
}

void Mesh::setTriangles(std::vector<uint32_t> triangles) {
    _triangles = std::move(triangles);
    Changed();
}

void Mesh::setBoneIndices(std::vector<int> boneIndices) {
    _boneIndices = std::move(boneIndices);
    Changed();
}

void Mesh::setBindposes(std::vector<Matrix4x4> bindposes) {
    _bindposes = std::move(bindposes);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Seeds both corners from a real vertex; starting from zero would stretch the box to the
    // origin.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size(), Vector3::zero());
    // Indices left over after the last full triple are ignored.
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        uint32_t a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        // A face with an out-of-range index adds nothing, so the reads and sums below stay within
        // the arrays.
        if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size()) continue;
        // Unnormalised, so larger faces weigh more.
        Vector3 n = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
    _normals = std::move(normals);
    Changed();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _uv.clear();
    _triangles.clear();
    _boneIndices.clear();
    _bindposes.clear();
    _bounds = {};
    Changed();
}

bool Mesh::IsValid() const {
    size_t n = _vertices.size();
    if (_triangles.size() % 3 != 0) return false;
    for (uint32_t index : _triangles)
        if (index >= n) return false;
    // An attribute array is either absent or exactly one entry per vertex: with 4 vertices, 0 or 4
    // normals pass and 3 fail. Bind poses are left out because they belong to bones, not vertices.
    auto fits = [n](size_t count) { return count == 0 || count == n; };
    return fits(_normals.size()) && fits(_colors.size()) && fits(_uv.size()) && fits(_boneIndices.size());
}

}  // namespace Engine
