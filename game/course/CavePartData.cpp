/*
 * Applies a material or colour to the renderers of one model variant. Both setters and the colour
 * getter gather the renderer list on first use and then share it, each renderer paired with a
 * property block that keeps its colour.
 */
#include "game/course/CavePartData.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Vantora {

namespace {

constexpr const char* kColorProperty = "_Color";

}  // namespace

void CavePartData::InitializeMeshRenderersList() {
    // An engaged but empty list marks the search as done, so a variant without a model is not
    // searched again. Calling this again drops the earlier blocks and their colours.
    _meshRenderers.emplace();
    Engine::GameObject* model = _caveStructureObject.get();
    if (!model) return;
    if (auto* own = model->GetComponent<Engine::MeshRenderer>()) {
        _meshRenderers->emplace_back(own, Engine::MaterialPropertyBlock());
        return;
    }
    for (Engine::MeshRenderer* renderer : model->GetComponentsInChildren<Engine::MeshRenderer>())
        _meshRenderers->emplace_back(renderer, Engine::MaterialPropertyBlock());
}

void CavePartData::SetMaterial(const std::shared_ptr<Engine::Material>& material) {
    if (!_meshRenderers) InitializeMeshRenderersList();
    for (auto& [renderer, block] : *_meshRenderers)
        if (renderer) renderer->setSharedMaterial(material);
}

void CavePartData::SetColor(Engine::Color color) {
    if (!_meshRenderers) InitializeMeshRenderersList();
    for (auto& [renderer, block] : *_meshRenderers) {
        block.SetColor(kColorProperty, color);
        if (renderer) renderer->SetPropertyBlock(block);
    }
}

Engine::Color CavePartData::GetColor() {
    if (!_meshRenderers) InitializeMeshRenderersList();
    // Calling front() on an empty list would be undefined.
    if (_meshRenderers->empty()) return Engine::Color::black();
    return _meshRenderers->front().second.GetColor(kColorProperty);
}

}  // namespace Vantora
