/*
 * Keeps the mesh it was built with and places that mesh's local box in the world through the
 * object's transform, for culling.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Transform.h"

namespace Engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _sharedMesh(std::move(mesh)) {
    setSharedMaterial(std::move(material));
}

Bounds MeshRenderer::bounds() const {
    if (!_sharedMesh) return Bounds(transform()->position(), Vector3::zero());
    return _sharedMesh->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace Engine
