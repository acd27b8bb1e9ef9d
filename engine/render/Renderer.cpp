/*
 * Joins a renderer to the render module while it is enabled and works out the colour and texture
 * placement it draws with. Property block values are unpacked once when the block is set, and the
 * draw getters then lay them over the material's.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderModule.h"

namespace Engine {

void Renderer::OnEnable() {
    RenderModule::Join(this);
}

void Renderer::OnDisable() {
    RenderModule::Leave(this);
}

// Clearing the flag makes the next material() call copy again, so the newly assigned material is
// not edited in place.
void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    _sharedMaterial = std::move(material);
    _ownsMaterial = false;
}

Material* Renderer::material() {
    if (!_ownsMaterial) {
        _sharedMaterial = _sharedMaterial ? std::make_shared<Material>(*_sharedMaterial)
                                          : std::make_shared<Material>(defaultMaterialKind());
        _ownsMaterial = true;
    }
    return _sharedMaterial.get();
}

// An offset in _MainTex wins over the one in _MainTex_ST: (2, 2, 0.1, 0) with an offset of (0.5,
// 0.25) is kept as (2, 2, 0.5, 0.25).
void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    _block = block;
    _blockHasColor = block.HasProperty("_Color");
    _blockColor = block.GetColor("_Color");
    _blockHasST = block.HasProperty("_MainTex_ST");
    _blockHasOffset = block.HasProperty("_MainTex");
    _blockST = _blockHasST ? block.GetVector("_MainTex_ST") : Vector4{};
    if (_blockHasOffset) {
        Vector4 offset = block.GetVector("_MainTex");
        _blockST.z = offset.x;
        _blockST.w = offset.y;
    }
}

bool Renderer::isVisible() const {
    const RenderModule* module = RenderModule::current();
    if (!module) return false;
    // Any pending plan has to run before _visibleFrame is compared with the frame count.
    module->PlanIfPending();
    return _visibleFrame == module->frameCount() && isActiveAndEnabled();
}

Color Renderer::drawColor() const {
    if (_blockHasColor) return _blockColor;
    return _sharedMaterial ? _sharedMaterial->color() : Color::white();
}

Vector4 Renderer::drawTextureST() const {
    Vector2 scale = _sharedMaterial ? _sharedMaterial->mainTextureScale() : Vector2{1, 1};
    Vector2 offset = _sharedMaterial ? _sharedMaterial->mainTextureOffset() : Vector2{0, 0};
    Vector4 st{scale.x, scale.y, offset.x, offset.y};
    if (_blockHasST) {
        st.x = _blockST.x;
        st.y = _blockST.y;
    }
    // With only an offset in the block, the scale still comes from the material.
    if (_blockHasST || _blockHasOffset) {
        st.z = _blockST.z;
        st.w = _blockST.w;
    }
    return st;
}

}  // namespace Engine
