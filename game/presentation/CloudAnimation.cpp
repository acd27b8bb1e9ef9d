/*
 * Gives each renderer a layer with its own speed, texture offset and property block, then slides
 * the offsets by frame time. Drift and tint are written to the same block, so sending one to the
 * renderer keeps the other. The layers match the renderer list by position and are rebuilt from it
 * as a whole.
 */
#include "game/presentation/CloudAnimation.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Vector4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace Vantora {

void CloudAnimation::Start() {
    Initialize();
}

void CloudAnimation::Initialize() {
    _meshProperties.clear();
    size_t n = _meshRenderers.size();
    for (size_t i = 0; i < n; ++i) {
        MeshData layer;
        layer.MeshRenderer = _meshRenderers[i];
        // Three layers get t = 0, 0.5 and 1, which with the default speeds gives 0.005, 0.0125 and
        // 0.02. A single layer takes t = 0, because n - 1 would divide by zero.
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        layer.LayersData = Engine::Mathf::Lerp(_minSpeed, _maxSpeed, t);
        // Each layer starts at its own place, so the layers never line up.
        layer.TextureOffset = {Engine::Random::Range(0.0f, 1.0f), 0};
        _meshProperties.push_back(layer);
    }
}

void CloudAnimation::Update() {
    if (_meshRenderers.empty()) return;
    for (MeshData& layer : _meshProperties) {
        layer.TextureOffset.x += layer.LayersData * Engine::Time::deltaTime();
        layer.MaterialPropertyBlock.SetVector("_MainTex",
                                              {layer.TextureOffset.x, layer.TextureOffset.y, 0, 0});
        if (layer.MeshRenderer) layer.MeshRenderer->SetPropertyBlock(layer.MaterialPropertyBlock);
    }
}

void CloudAnimation::UpdateView(Engine::Color color) {
    // A tint can arrive before Start has built the layers, and without them the loop below would
    // colour nothing.
    if (_meshProperties.size() != _meshRenderers.size()) Initialize();
    for (MeshData& layer : _meshProperties) {
        layer.MaterialPropertyBlock.SetColor("_Color", color);
        if (layer.MeshRenderer) layer.MeshRenderer->SetPropertyBlock(layer.MaterialPropertyBlock);
    }
}

}  // namespace Vantora
