#pragma once

#include <memory>

#include "engine/core/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

// Base of the components that draw: a shared material, an optional property block and bounds.
class Renderer : public Component {
public:
    const std::shared_ptr<Material>& sharedMaterial() const { return _sharedMaterial; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made on first use; changes to the shared material
    // no longer reach it and it no longer batches with the shared one's users.
    Material* material();

    // Copies the block's values; later changes to `block` need another call.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _block; }
    bool HasPropertyBlock() const { return !_block.isEmpty(); }

    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;
    // Drawn in the last frame of the current render module.
    bool isVisible() const;

    void OnEnable() override;
    void OnDisable() override;

    // The colour and texture placement (scale xy, offset zw) it draws with: the block's values over
    // the material's.
    Color drawColor() const;
    Vector4 drawTextureST() const;

protected:
    Renderer() = default;
    // What a renderer without a material draws with.
    virtual MaterialKind defaultMaterialKind() const { return MaterialKind::Diffuse; }

private:
    friend class RenderModule;
    std::shared_ptr<Material> _sharedMaterial;
    bool _ownsMaterial = false;
    MaterialPropertyBlock _block;
    // Read out of the block when it is applied, so drawing does no name lookups.
    bool _blockHasColor = false, _blockHasST = false, _blockHasOffset = false;
    Color _blockColor;
    Vector4 _blockST;
    long long _visibleFrame = -1;
};

}  // namespace Engine
