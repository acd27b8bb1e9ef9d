#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Draws a mesh with the object's transform. Renderers sharing a mesh and a material are drawn
// together in one instanced batch; property blocks do not split batches.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<Mesh>& sharedMesh() const { return _sharedMesh; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { _sharedMesh = std::move(mesh); }

    // The mesh's box moved into the world; an empty box at the object without a mesh.
    Bounds bounds() const override;

private:
    std::shared_ptr<Mesh> _sharedMesh;
};

}  // namespace Engine
