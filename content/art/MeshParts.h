#pragma once

#include <memory>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

// Small helpers of the procedural art, where models are put together from MeshBuilder parts.
namespace Vantora::Content {

// Finishes a model: its bounds, and a name that shows in the logs and the renderer's batches.
inline std::shared_ptr<Engine::Mesh> Named(std::shared_ptr<Engine::Mesh> mesh, const char* name) {
    mesh->RecalculateBounds();
    mesh->setName(name);
    return mesh;
}

// Where a part goes in its model.
inline Engine::Matrix4x4 At(Engine::Vector3 position, Engine::Vector3 euler = Engine::Vector3::zero(),
                            Engine::Vector3 scale = Engine::Vector3::one()) {
    return Engine::Matrix4x4::TRS(position, Engine::Quaternion::Euler(euler.x, euler.y, euler.z), scale);
}

}  // namespace Vantora::Content
