#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/render/Texture2D.h"

namespace Engine {

enum class MaterialKind {
    Diffuse,    // each face lit flat by the directional light plus ambient; opaque
    Wireframe,  // triangle edges only, unlit; opaque
    Unlit,      // flat colour; opaque
    Particle,   // unlit, alpha-blended, no depth writes; a soft disc without a texture
    UI,         // unlit, alpha-blended, no depth writes
};

inline constexpr Engine::EnumName<MaterialKind> kMaterialKindNames[] = {
    {"Diffuse", MaterialKind::Diffuse}, {"Wireframe", MaterialKind::Wireframe},
    {"Unlit", MaterialKind::Unlit},     {"Particle", MaterialKind::Particle},
    {"UI", MaterialKind::UI},
};
inline std::span<const Engine::EnumName<MaterialKind>> EnumNames(MaterialKind) {
    return kMaterialKindNames;
}

// How a surface is drawn: a kind, a main colour and an optional texture with its placement.
// Materials are shared by renderers (shared_ptr); a copy has its own identity, so renderers that
// use it no longer batch with users of the original.
class Material {
public:
    explicit Material(MaterialKind kind = MaterialKind::Diffuse, Color color = Color::white());
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    MaterialKind kind() const { return _kind; }
    void setKind(MaterialKind kind) { _kind = kind; }
    // "_Color"; opaque kinds ignore its alpha.
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    // "_MainTex"
    const std::shared_ptr<Texture2D>& mainTexture() const { return _mainTexture; }
    void setMainTexture(std::shared_ptr<Texture2D> texture) { _mainTexture = std::move(texture); }
    Vector2 mainTextureOffset() const { return _mainTextureOffset; }
    void setMainTextureOffset(Vector2 offset) { _mainTextureOffset = offset; }
    Vector2 mainTextureScale() const { return _mainTextureScale; }
    void setMainTextureScale(Vector2 scale) { _mainTextureScale = scale; }

    // Blended after the opaque geometry.
    bool isTransparent() const { return _kind == MaterialKind::Particle || _kind == MaterialKind::UI; }
    uint64_t id() const { return _id; }

private:
    std::string _name = "Material";
    MaterialKind _kind;
    Color _color;
    std::shared_ptr<Texture2D> _mainTexture;
    Vector2 _mainTextureOffset{0, 0};
    Vector2 _mainTextureScale{1, 1};
    uint64_t _id;
};

// Per-renderer values drawn over the shared material's without copying it. The renderer takes a
// copy when the block is applied (Renderer::SetPropertyBlock), so one block can serve many.
// Understood names: "_Color" (replaces the main colour), "_MainTex_ST" (scale xy, offset zw) and
// "_MainTex" (offset xy).
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color color);
    void SetVector(std::string_view name, Vector4 value);
    void SetFloat(std::string_view name, float value);
    // A missing property reads as zero.
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    bool isEmpty() const { return _values.empty(); }
    void Clear() { _values.clear(); }

private:
    struct Value {
        std::string name;
        Vector4 value;
    };
    const Vector4* Find(std::string_view name) const;
    void Set(std::string_view name, Vector4 value);
    std::vector<Value> _values;
};

}  // namespace Engine
