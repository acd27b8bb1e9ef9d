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

    // A coarser stand-in drawn instead of the mesh at `fromDistance` or more in front of the camera,
    // where fog and size hide the difference; none by default. Culling still uses the mesh's box.
    void setDistantMesh(std::shared_ptr<Mesh> mesh, float fromDistance) {
        _distantMesh = std::move(mesh);
        _distantFrom = fromDistance;
    }
    const std::shared_ptr<Mesh>& distantMesh() const { return _distantMesh; }
    float distantFrom() const { return _distantFrom; }
    // A still coarser stand-in from `fromDistance` on, taking over from the distant mesh; none by
    // default.
    void setFarthestMesh(std::shared_ptr<Mesh> mesh, float fromDistance) {
        _farthestMesh = std::move(mesh);
        _farthestFrom = fromDistance;
    }
    const std::shared_ptr<Mesh>& farthestMesh() const { return _farthestMesh; }
    float farthestFrom() const { return _farthestFrom; }

    // The mesh's box moved into the world; an empty box at the object without a mesh.
    Bounds bounds() const override;

private:
    std::shared_ptr<Mesh> _sharedMesh;
    std::shared_ptr<Mesh> _distantMesh, _farthestMesh;
    float _distantFrom = 0, _farthestFrom = 0;
};

}  // namespace Engine
