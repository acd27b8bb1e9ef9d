#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/DataNode.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/IntPair.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {
class AudioClip;
class Font;
class Material;
class Sprite;
class UISprites;
}  // namespace Engine

namespace Vantora::Content {

class Library;

// What the reader needs beyond the JSON: where references start, the shared assets, and the
// broadcast orders. References name objects of the prefab being built by path ("Model",
// "PlayerContainer/Model", "." for its root) or root objects of the loaded scenes ("/CurvedPath").
struct ReadContext {
    Engine::GameObject* root = nullptr;
    const Library* library = nullptr;
    // Colour names a file may use in place of "#RRGGBB"; none outside files that declare a palette.
    const std::map<std::string, Engine::Color>* palette = nullptr;
    // The object whose component is being read: what a reference left out names (see OrSelf).
    Engine::GameObject* self = nullptr;
    // The canvas's fonts by name and its drawn shapes; none outside the canvas.
    const std::map<std::string, std::shared_ptr<Engine::Font>>* fonts = nullptr;
    const Engine::UISprites* sprites = nullptr;

    // nullptr when nothing has that path.
    Engine::GameObject* Resolve(const std::string& path) const;
};

class FieldReader;

// A type whose scene data is listed in a `Fields` table.
template <typename T>
concept Record = requires(T& t, FieldReader& reader) {
    t.Fields(reader);
};

// ---- One reader per value type ----

void ReadValue(const DataNode& node, bool& value, const ReadContext& context);
void ReadValue(const DataNode& node, int32_t& value, const ReadContext& context);
void ReadValue(const DataNode& node, uint32_t& value, const ReadContext& context);
void ReadValue(const DataNode& node, float& value, const ReadContext& context);
void ReadValue(const DataNode& node, std::string& value, const ReadContext& context);
// [x, y]
void ReadValue(const DataNode& node, Engine::Vector2& value, const ReadContext& context);
// [x, y, z]
void ReadValue(const DataNode& node, Engine::Vector3& value, const ReadContext& context);
// "#RRGGBB", "#RRGGBBAA", [r, g, b(, a)] in 0..1, or a name from the file's palette.
void ReadValue(const DataNode& node, Engine::Color& value, const ReadContext& context);
// {"colorKeys": [{"color", "time"}], "alphaKeys": [{"alpha", "time"}]}, each list with one key or more.
void ReadValue(const DataNode& node, Engine::Gradient& value, const ReadContext& context);
// [{"time", "value", "inTangent", "outTangent"}, ...] with two keys or more.
void ReadValue(const DataNode& node, Engine::AnimationCurve& value, const ReadContext& context);
// A number, or [least, most].
void ReadValue(const DataNode& node, Engine::ParticleRange& value, const ReadContext& context);
// [x, y]
void ReadValue(const DataNode& node, Engine::IntPair& value, const ReadContext& context);
// The name of a material in the shared assets.
void ReadValue(const DataNode& node, std::shared_ptr<Engine::Material>& value, const ReadContext& context);
// The name of a clip of sounds.json.
void ReadValue(const DataNode& node, std::shared_ptr<Engine::AudioClip>& value, const ReadContext& context);
// The name of a font of the canvas (ui.json's "fonts").
void ReadValue(const DataNode& node, std::shared_ptr<Engine::Font>& value, const ReadContext& context);
// The name of a drawn shape of the canvas ("RoundedPanel", "Circle", ...).
void ReadValue(const DataNode& node, std::shared_ptr<Engine::Sprite>& value, const ReadContext& context);

[[noreturn]] void FailEnum(const DataNode& node, const std::vector<const char*>& names);
[[noreturn]] void FailReference(const DataNode& node, const std::string& path, bool found);

template <typename E>
requires std::is_enum_v<E>
void ReadValue(const DataNode& node, E& value, const ReadContext&) {
    if (Engine::ParseName(node.Text(), value)) return;
    std::vector<const char*> names;
    for (const auto& entry : EnumNames(E{})) names.push_back(entry.name);
    FailEnum(node, names);
}

// {"forEachChildOf": path, "each": {...}}: one copy of "each" per child of the object at `path`, in
// child order, with "<Child>" in its strings standing for that child's path.
std::vector<DataNode> EachChild(const DataNode& node, const ReadContext& context);

// A list, or one entry per child of an object (see EachChild).
template <typename T>
void ReadValue(const DataNode& node, std::vector<T>& value, const ReadContext& context) {
    value.clear();
    const std::vector<DataNode> elements = node.IsObject() ? EachChild(node, context) : node.Elements();
    for (const DataNode& element : elements) ReadValue(element, value.emplace_back(), context);
}

// An object read as its entries in file order.
template <typename T>
void ReadValue(const DataNode& node, std::vector<std::pair<std::string, T>>& value,
               const ReadContext& context) {
    value.clear();
    for (const std::string& key : node.Keys()) {
        auto& entry = value.emplace_back(key, T{});
        ReadValue(node.Field(key), entry.second, context);
    }
}

// null or absent leaves it empty.
template <typename T>
void ReadValue(const DataNode& node, std::optional<T>& value, const ReadContext& context) {
    value.reset();
    if (node.IsNull()) return;
    ReadValue(node, value.emplace(), context);
}

// The object itself, or the component of type T on it; nullptr when it has none.
template <typename T>
T* Target(Engine::GameObject* go) {
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, Engine::GameObject>)
        return go;
    else if constexpr (std::is_same_v<T, Engine::Transform>)
        return go->transform();
    else
        return go->GetComponent<T>();
}

template <typename T>
void ReadValue(const DataNode& node, Engine::Ref<T>& value, const ReadContext& context) {
    std::string path = node.Text();
    Engine::GameObject* go = context.Resolve(path);
    T* target = Target<T>(go);
    if (!target) FailReference(node, path, go != nullptr);
    value.Reset(target);
}

template <Record T>
void ReadValue(const DataNode& node, T& value, const ReadContext& context);

// ---- Range checks ----

template <typename T>
struct IsNamedList : std::false_type {};
template <typename T>
struct IsNamedList<std::vector<std::pair<std::string, T>>> : std::true_type {};

[[noreturn]] void FailRange(const DataNode& node, double lo, double hi);

template <typename T>
void CheckRange(const DataNode& node, const T& value, double lo, double hi) {
    if constexpr (std::is_arithmetic_v<T>) {
        if (value < lo || value > hi) FailRange(node, lo, hi);
    } else if constexpr (std::is_same_v<T, Engine::Vector2>) {
        if (value.x < lo || value.x > hi || value.y < lo || value.y > hi) FailRange(node, lo, hi);
    } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
        for (int axis = 0; axis < 3; ++axis)
            if (value[axis] < lo || value[axis] > hi) FailRange(node, lo, hi);
    } else if constexpr (std::is_same_v<T, Engine::ParticleRange>) {
        if (value.min < lo || value.max > hi) FailRange(node, lo, hi);
    } else if constexpr (std::is_same_v<T, Engine::IntPair>) {
        if (value.x < lo || value.x > hi || value.y < lo || value.y > hi) FailRange(node, lo, hi);
    } else if constexpr (IsNamedList<T>::value) {
        for (const auto& [key, element] : value) CheckRange(node.Field(key), element, lo, hi);
    } else {
        const std::vector<DataNode> elements = node.Elements();
        for (size_t i = 0; i < value.size(); ++i) CheckRange(elements[i], value[i], lo, hi);
    }
}

// ---- The visitor that runs a Fields table against one JSON object ----

class FieldReader {
public:
    FieldReader(const DataNode& node, const ReadContext& context) : _node(node), _context(context) {}

    template <typename T>
    void operator()(const char* name, T& field) {
        _seen.push_back(name);
        ReadValue(_node.Field(name), field, _context);
    }
    // The number, each axis of a vector, or each element of a list must lie in [lo, hi].
    template <typename T>
    void operator()(const char* name, T& field, double lo, double hi) {
        _seen.push_back(name);
        DataNode node = _node.Field(name);
        ReadValue(node, field, _context);
        CheckRange(node, field, lo, hi);
    }
    // May be left out: the field keeps its default. True when the data gave it.
    template <typename T>
    bool Optional(const char* name, T& field) {
        if (!_node.Has(name)) return false;
        (*this)(name, field);
        return true;
    }
    template <typename T>
    bool Optional(const char* name, T& field, double lo, double hi) {
        if (!_node.Has(name)) return false;
        (*this)(name, field, lo, hi);
        return true;
    }
    // A reference that, left out, names the object whose component is being read.
    template <typename T>
    void OrSelf(const char* name, Engine::Ref<T>& field) {
        if (Optional(name, field)) return;
        T* target = Target<T>(_context.self);
        if (!target)
            _node.Fail(name, _context.self
                                 ? "is left out, so it names this object, which lacks the component "
                                   "this field needs"
                                 : "is missing");
        field.Reset(target);
    }
    // A rule between fields, checked once they are read; reported on `name`.
    void Check(bool ok, const char* name, const std::string& problem) const {
        if (!ok) _node.Fail(name, problem);
    }
    // The place of a component in the state broadcast: the orders of all components stand in one
    // table beside the scene lists, under `key`.
    void Order(const char* key, int32_t& order);

    // Fails on a key that the table does not name: a mistyped field would otherwise be ignored.
    void RejectUnknownKeys() const;

    const DataNode& node() const { return _node; }
    const ReadContext& context() const { return _context; }

private:
    const DataNode& _node;
    const ReadContext& _context;
    std::vector<std::string> _seen;
};

template <Record T>
void ReadValue(const DataNode& node, T& value, const ReadContext& context) {
    if (!node.IsObject()) node.Fail("must be an object");
    FieldReader reader(node, context);
    value.Fields(reader);
    reader.RejectUnknownKeys();
}

// Fills `record` (a component or a value) from `node` through its Fields table.
template <Record T>
void ReadFields(const DataNode& node, T& record, const ReadContext& context) {
    ReadValue(node, record, context);
}

}  // namespace Vantora::Content
