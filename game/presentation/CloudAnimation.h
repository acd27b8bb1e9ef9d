#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class MeshRenderer;
}

namespace Vantora {

// One cloud layer: its renderer, its drift speed (texture units a second) and where its texture is.
struct MeshData {
    Engine::Ref<Engine::MeshRenderer> MeshRenderer;
    float LayersData = 0;
    Engine::Vector2 TextureOffset;
    Engine::MaterialPropertyBlock MaterialPropertyBlock;
};

// Drifts layered cloud meshes by sliding their textures, slowest layer first, fastest last.
class CloudAnimation final : public Engine::Component {
public:
    // Scene data
    // From the slowest layer to the fastest.
    std::vector<Engine::Ref<Engine::MeshRenderer>> _meshRenderers;
    float _minSpeed = 0;
    float _maxSpeed = 0;

    template <typename V>
    void Fields(V& v) {
        v("_meshRenderers", _meshRenderers);
        v("_minSpeed", _minSpeed, -10, 10);
        v("_maxSpeed", _maxSpeed, -10, 10);
    }

    void Start() override;
    void Update() override;

    void Initialize();
    // Tints every layer with `color`.
    void UpdateView(Engine::Color color);

    const std::vector<MeshData>& MeshProperties() const { return _meshProperties; }

private:
    std::vector<MeshData> _meshProperties;
};

}  // namespace Vantora
