#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "game/course/StructureType.h"
#include "game/structures/RotationType.h"

namespace Engine {
class GameObject;
class MeshRenderer;
}  // namespace Engine

namespace Vantora {

// One model variant of a cave part. A plain value: the part copies the chosen variant at each
// set-up, so the copy builds its own renderer list.
class CavePartData {
public:
    // Scene data
    // The variant's model, a child of the cave part.
    Engine::Ref<Engine::GameObject> _caveStructureObject;
    RotationType _rotationType{};
    // Requests this variant may serve.
    std::vector<StructureType> _applicableStructureTypes;

    template <typename V>
    void Fields(V& v) {
        v("_rotationType", _rotationType);
        v("_applicableStructureTypes", _applicableStructureTypes);
    }

    // The type the variant currently serves.
    StructureType CurrentStructureType = StructureType::Wall;

    // The model's own renderer, or else every active renderer below it, each with a new block.
    void InitializeMeshRenderersList();
    void SetMaterial(const std::shared_ptr<Engine::Material>& material);
    void SetColor(Engine::Color color);
    // The colour of the first block; black without renderers.
    Engine::Color GetColor();

private:
    using RendererBlock = std::pair<Engine::Ref<Engine::MeshRenderer>, Engine::MaterialPropertyBlock>;

    // Built on first need.
    std::optional<std::vector<RendererBlock>> _meshRenderers;
};

}  // namespace Vantora
