/*
 * Poses a mesh on the CPU by moving each vertex with a single bone matrix. BakeMesh builds one
 * matrix per bone and then transforms positions and normals into world space; bounds bakes the
 * whole mesh on each call and boxes the result, so its cost grows with the vertex count.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/Transform.h"

namespace Engine {

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
    std::vector<Transform*> out;
    out.reserve(_bones.size());
    for (const auto& bone : _bones) out.push_back(bone.get());
    return out;
}

// Order matters: the mesh's bone indices refer to positions in this list.
void SkinnedMeshRenderer::setBones(const std::vector<Transform*>& bones) {
    _bones.assign(bones.begin(), bones.end());
}

void SkinnedMeshRenderer::BakeMesh(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const {
    positions.clear();
    normals.clear();
    if (!_sharedMesh) return;
    const Mesh& mesh = *_sharedMesh;
    const Matrix4x4& own = transform()->localToWorldMatrix();
    // Every entry starts as the renderer's own matrix, so a missing bone needs no special case in
    // the vertex loop.
    std::vector<Matrix4x4> boneMatrices(_bones.size(), own);
    for (size_t b = 0; b < _bones.size(); ++b) {
        Transform* bone = _bones[b].get();
        if (!bone) continue;
        boneMatrices[b] = bone->localToWorldMatrix();
        // The bind pose is applied first, taking the vertex from mesh space into the bone's space,
        // and the bone then takes it to world space.
        if (b < mesh.bindposes().size()) boneMatrices[b] = boneMatrices[b] * mesh.bindposes()[b];
    }
    const auto& vertices = mesh.vertices();
    const auto& meshNormals = mesh.normals();
    const auto& boneIndices = mesh.boneIndices();
    positions.reserve(vertices.size());
    normals.reserve(vertices.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        // With two bones, an index of -1 or 5 falls back to `own`.
        int b = v < boneIndices.size() ? boneIndices[v] : -1;
        const Matrix4x4& m = (b >= 0 && static_cast<size_t>(b) < boneMatrices.size())
                                 ? boneMatrices[static_cast<size_t>(b)]
                                 : own;
        positions.push_back(m.MultiplyPoint3x4(vertices[v]));
        Vector3 n = v < meshNormals.size() ? meshNormals[v] : Vector3::up();
        normals.push_back(m.MultiplyVector(n).normalized());
    }
}

Bounds SkinnedMeshRenderer::bounds() const {
    std::vector<Vector3> positions, normals;
    BakeMesh(positions, normals);
    // No mesh or no vertices gives a zero-size box at the transform's position.
    if (positions.empty()) return Bounds(transform()->position(), Vector3::zero());
    Bounds b(positions[0], Vector3::zero());
    for (const Vector3& p : positions) b.Encapsulate(p);
    return b;
}

}  // namespace Engine
