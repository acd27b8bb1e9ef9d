/*
 * Gives materials a unique identity and stores per-renderer overrides as a small list of named
 * vectors. Colours, vectors and floats all pass through Set and Find, so a name holds one value
 * whichever setter wrote it last.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace Engine {

namespace {
// Atomic, so materials made on different threads still get different ids.
std::atomic<uint64_t> g_nextMaterialId{1};
}

Material::Material(MaterialKind kind, Color color) : _kind(kind), _color(color), _id(g_nextMaterialId++) {}

// Copies the look but draws a fresh id; the texture itself stays shared with the original.
Material::Material(const Material& other)
    : _name(other._name),
      _kind(other._kind),
      _color(other._color),
      _mainTexture(other._mainTexture),
      _mainTextureOffset(other._mainTextureOffset),
      _mainTextureScale(other._mainTextureScale),
      _id(g_nextMaterialId++) {}

const Vector4* MaterialPropertyBlock::Find(std::string_view name) const {
    for (const Value& v : _values)
        if (v.name == name) return &v.value;
    return nullptr;
}

void MaterialPropertyBlock::Set(std::string_view name, Vector4 value) {
    // Overwrites in place, which keeps names unique and lets Find stop at the first match.
    for (Value& v : _values) {
        if (v.name == name) {
            v.value = value;
            return;
        }
    }
    _values.push_back({std::string(name), value});
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color c) {
    Set(name, {c.r, c.g, c.b, c.a});
}
void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) {
    Set(name, value);
}
void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    // A float lives in x: after SetFloat with 2, GetVector reads (2, 0, 0, 0).
    Set(name, {value, 0, 0, 0});
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const Vector4* v = Find(name);
    return v ? Color{v->x, v->y, v->z, v->w} : Color::clear();
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    const Vector4* v = Find(name);
    return v ? *v : Vector4{};
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const Vector4* v = Find(name);
    return v ? v->x : 0.0f;
}

}  // namespace Engine
