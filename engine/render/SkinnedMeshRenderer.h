#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace Engine {

class Transform;

// Draws a mesh whose vertices follow bone transforms (rigid: one bone a vertex). A vertex's bone is
// the mesh's bone index into `bones`; a vertex without one, or whose bone is gone, follows this
// renderer's own transform. Swapping the mesh keeps the bones, so bodies that share a rig swap freely.
class SkinnedMeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return _sharedMesh; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { _sharedMesh = std::move(mesh); }
    std::vector<Transform*> bones() const;
    void setBones(const std::vector<Transform*>& bones);

    // The posed mesh in world space.
    void BakeMesh(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;
    Bounds bounds() const override;

private:
    std::shared_ptr<Mesh> _sharedMesh;
    std::vector<Ref<Transform>> _bones;
};

}  // namespace Engine
