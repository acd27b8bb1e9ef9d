/*
 * Converts JSON values into the engine's types, one ReadValue overload per type, and fails with a
 * message naming the field when a value does not fit. Structured values go through a Fields table:
 * FieldReader visits it, reads each named entry with the matching overload, and RejectUnknownKeys
 * then compares the object's keys with those visited. Names of assets, palette colours, fonts and
 * shapes are looked up through the ReadContext, and a source the context lacks makes such a name
 * fail. The first problem throws, so an object being filled may be left partly read.
 */
#include "content/FieldReader.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "content/Library.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UINames.h"

namespace Vantora::Content {

namespace {

// Formats range limits for messages: %g gives "0.5" and "10000" where std::to_string would give
// "0.500000" and "10000.000000".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Reads a list of exactly `count` numbers. A wrong length is reported on the list with `shape`, a
// wrong element on its own path, such as "size[1]".
std::vector<float> Floats(const DataNode& node, size_t count, const char* shape) {
    if (!node.IsArray()) node.Fail(std::string("must be ") + shape);
    std::vector<DataNode> elements = node.Elements();
    if (elements.size() != count) node.Fail(std::string("must be ") + shape);
    std::vector<float> out;
    for (const DataNode& e : elements) out.push_back(static_cast<float>(e.Number()));
    return out;
}

// Compares in 64 bits, both ends included, so the callers can narrow the result without changing
// its value.
int64_t IntegerIn(const DataNode& node, int64_t lo, int64_t hi, const char* what) {
    int64_t i = node.Integer();
    if (i < lo || i > hi) node.Fail(std::string("is out of the ") + what + " range");
    return i;
}

}  // namespace

// "/CurvedPath" is looked up through GameObject::Find without its slash and needs no root. Any
// other path starts at `root`: "PlayerContainer/Model" finds PlayerContainer below it, then Model
// below that. The first step that finds nothing ends the search with nullptr.
Engine::GameObject* ReadContext::Resolve(const std::string& path) const {
    if (path.empty()) return nullptr;
    if (path[0] == '/') return Engine::GameObject::Find(path.substr(1));
    if (!root) return nullptr;
    if (path == ".") return root;
    Engine::Transform* at = root->transform();
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
        at = at->Find(part);
        if (!at) return nullptr;
    }
    return at->gameObject();
}

void ReadValue(const DataNode& node, bool& value, const ReadContext&) {
    value = node.Boolean();
}

void ReadValue(const DataNode& node, int32_t& value, const ReadContext&) {
    value = static_cast<int32_t>(IntegerIn(node, INT32_MIN, INT32_MAX, "32-bit"));
}

void ReadValue(const DataNode& node, uint32_t& value, const ReadContext&) {
    value = static_cast<uint32_t>(IntegerIn(node, 0, UINT32_MAX, "unsigned 32-bit"));
}

void ReadValue(const DataNode& node, float& value, const ReadContext&) {
    double d = node.Number();
    // Just under the largest float, about 3.4028e38, so the cast below stays within range.
    if (std::fabs(d) > 3.4e38) node.Fail("is out of the float range");
    value = static_cast<float>(d);
}

void ReadValue(const DataNode& node, std::string& value, const ReadContext&) {
    value = node.Text();
}

void ReadValue(const DataNode& node, Engine::Vector2& value, const ReadContext&) {
    std::vector<float> f = Floats(node, 2, "[x, y]");
    value = {f[0], f[1]};
}

void ReadValue(const DataNode& node, Engine::Vector3& value, const ReadContext&) {
    std::vector<float> f = Floats(node, 3, "[x, y, z]");
    value = {f[0], f[1], f[2]};
}

void ReadValue(const DataNode& node, Engine::IntPair& value, const ReadContext&) {
    if (!node.IsArray() || node.Elements().size() != 2) node.Fail("must be [x, y]");
    std::vector<DataNode> e = node.Elements();
    value.x = static_cast<int32_t>(IntegerIn(e[0], INT32_MIN, INT32_MAX, "32-bit"));
    value.y = static_cast<int32_t>(IntegerIn(e[1], INT32_MIN, INT32_MAX, "32-bit"));
}

void ReadValue(const DataNode& node, Engine::Color& value, const ReadContext& context) {
    if (node.IsString()) {
        std::string s = node.Text();
        if (!s.empty() && s[0] != '#') {
            // Without a palette a name falls through to the hex test, which rejects it as a
            // malformed colour.
            if (context.palette) {
                auto it = context.palette->find(s);
                if (it == context.palette->end())
                    node.Fail("names \"" + s + "\", which is not in \"palette\"");
                value = it->second;
                return;
            }
        }
        // Checking the length and every digit first means std::stoi below can neither throw nor
        // stop halfway through a pair.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) node.Fail("must be a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
        // "#FF8000" has its pairs at 1, 3 and 5, giving 255, 128 and 0. The two extra characters
        // of the long form start at 7; without them alpha is 255.
        value = Engine::Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        return;
    }
    if (!node.IsArray()) node.Fail("must be a colour like \"#RRGGBB\" or [r, g, b(, a)]");
    std::vector<DataNode> e = node.Elements();
    if (e.size() != 3 && e.size() != 4) node.Fail("must be a colour [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so a list of three numbers is opaque.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < e.size(); ++i) {
        c[i] = static_cast<float>(e[i].Number());
        // Reported on the element, so the message points at the one channel that is wrong.
        if (c[i] < 0 || c[i] > 1) e[i].Fail("must lie in [0, 1]");
    }
    value = {c[0], c[1], c[2], c[3]};
}

namespace {
// The records here describe the JSON shape of keys for the generic reader, which brings range
// checks and the refusal of unknown keys. The overloads below convert them to engine types.
struct ColorKeyRecord {
    Engine::Color color;
    float time = 0;
    template <typename V>
    void Fields(V& v) {
        v("color", color);
        v("time", time, 0, 1);
    }
};
struct AlphaKeyRecord {
    float alpha = 0, time = 0;
    template <typename V>
    void Fields(V& v) {
        v("alpha", alpha, 0, 1);
        v("time", time, 0, 1);
    }
};
struct GradientRecord {
    std::vector<ColorKeyRecord> colorKeys;
    std::vector<AlphaKeyRecord> alphaKeys;
    template <typename V>
    void Fields(V& v) {
        v("colorKeys", colorKeys);
        v("alphaKeys", alphaKeys);
        // Runs after both lists have been read, since Check only tests the condition it is handed.
        v.Check(!colorKeys.empty(), "colorKeys", "needs at least one key");
        v.Check(!alphaKeys.empty(), "alphaKeys", "needs at least one key");
    }
};
struct KeyframeRecord {
    // Holds the engine's own keyframe, so the table fills it in place and the curve can take it
    // unchanged.
    Engine::Keyframe key;
    template <typename V>
    void Fields(V& v) {
        v("time", key.time, -1e4, 1e4);
        v("value", key.value, -1e4, 1e4);
        v("inTangent", key.inTangent, -1e4, 1e4);
        v("outTangent", key.outTangent, -1e4, 1e4);
    }
};
}  // namespace

void ReadValue(const DataNode& node, Engine::Gradient& value, const ReadContext& context) {
    GradientRecord g;
    ReadValue(node, g, context);
    std::vector<Engine::GradientColorKey> colors;
    for (const ColorKeyRecord& k : g.colorKeys) colors.push_back({k.color, k.time});
    std::vector<Engine::GradientAlphaKey> alphas;
    for (const AlphaKeyRecord& k : g.alphaKeys) alphas.push_back({k.alpha, k.time});
    // Assigned last: if any key is malformed, the caller's gradient keeps its former value.
    value = Engine::Gradient(std::move(colors), std::move(alphas));
}

void ReadValue(const DataNode& node, Engine::AnimationCurve& value, const ReadContext& context) {
    // Uses the list overload from the header, which reads each element through KeyframeRecord's
    // table.
    std::vector<KeyframeRecord> records;
    ReadValue(node, records, context);
    if (records.size() < 2) node.Fail("needs at least two keys");
    std::vector<Engine::Keyframe> keys;
    for (const KeyframeRecord& r : records) keys.push_back(r.key);
    value = Engine::AnimationCurve(std::move(keys));
}

// A single number goes to the range's one-argument constructor. In a list the ends may be equal,
// but [3, 1] is refused.
void ReadValue(const DataNode& node, Engine::ParticleRange& value, const ReadContext&) {
    if (!node.IsArray()) {
        value = Engine::ParticleRange(static_cast<float>(node.Number()));
        return;
    }
    std::vector<float> r = Floats(node, 2, "a number or [least, most]");
    if (r[0] > r[1]) node.Fail("must be [least, most]");
    value = {r[0], r[1]};
}

void ReadValue(const DataNode& node, std::shared_ptr<Engine::Material>& value, const ReadContext& context) {
    std::string name = node.Text();
    // No library and an unknown name both end as nullptr, and so in the same message.
    value = context.library ? context.library->Material(name) : nullptr;
    if (!value) node.Fail("names \"" + name + "\", which is not a material of materials.json");
}

void ReadValue(const DataNode& node, std::shared_ptr<Engine::AudioClip>& value, const ReadContext& context) {
    std::string name = node.Text();
    value = context.library ? context.library->Clip(name) : nullptr;
    if (!value) node.Fail("names \"" + name + "\", which is not a clip of sounds.json");
}

void ReadValue(const DataNode& node, std::shared_ptr<Engine::Font>& value, const ReadContext& context) {
    std::string name = node.Text();
    // Both branches need one type, so without fonts `found` is a value-initialised iterator that
    // belongs to no map.
    auto found = context.fonts ? context.fonts->find(name) : decltype(context.fonts->end()){};
    // The null test must come first: it keeps end() from being called through a null pointer, and
    // the placeholder iterator from being compared.
    if (!context.fonts || found == context.fonts->end())
        node.Fail("names \"" + name + "\", which is not a font of ui.json");
    value = found->second;
}

void ReadValue(const DataNode& node, std::shared_ptr<Engine::Sprite>& value, const ReadContext& context) {
    std::string name = node.Text();
    Engine::SpriteShape shape{};
    // An unknown shape name lists the valid ones. A valid name can still fail below, when the
    // context has no sprites to supply it.
    if (!Engine::ParseName(name, shape)) {
        std::vector<const char*> names;
        for (const auto& entry : EnumNames(shape)) names.push_back(entry.name);
        FailEnum(node, names);
    }
    value = context.sprites ? context.sprites->Get(shape) : nullptr;
    if (!value) node.Fail("names \"" + name + "\", but no shapes are drawn here");
}

// Expands the shorthand into ordinary entries, so the list reader treats them like elements
// written out by hand. An object without children gives an empty list.
std::vector<DataNode> EachChild(const DataNode& node, const ReadContext& context) {
    // These keys are read without a FieldReader, so the check for mistyped ones is made here.
    for (const std::string& key : node.Keys())
        if (key != "forEachChildOf" && key != "each") node.Fail(key, "is not a field here (mistyped?)");
    const DataNode parentNode = node.Field("forEachChildOf");
    const std::string parent = parentNode.Text();
    Engine::GameObject* go = context.Resolve(parent);
    if (!go) FailReference(parentNode, parent, false);
    const DataNode each = node.Field("each");
    std::vector<DataNode> out;
    Engine::Transform* at = go->transform();
    // Makes each child's path resolvable from the same root as the parent's: under "Model" a child
    // Left becomes "Model/Left", and under "." just "Left".
    const std::string prefix = parent == "." ? "" : parent + "/";
    for (int i = 0; i < at->childCount(); ++i)
        out.push_back(each.Replaced("<Child>", prefix + at->GetChild(i)->gameObject()->name()));
    return out;
}

void FailEnum(const DataNode& node, const std::vector<const char*>& names) {
    std::string list;
    for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
    node.Fail("must be one of " + list);
}

// `found` tells a path that leads nowhere from an object that exists but has no component of the
// wanted type.
void FailReference(const DataNode& node, const std::string& path, bool found) {
    if (found) node.Fail("names \"" + path + "\", which lacks the component this field needs");
    node.Fail("names \"" + path + "\", which is not an object here");
}

void FailRange(const DataNode& node, double lo, double hi) {
    node.Fail("must lie in [" + Number(lo) + ", " + Number(hi) + "]");
}

// The number comes from the library, not from this object, and `key` is not added to _seen. An
// entry of that name in the JSON is therefore still refused as unknown.
void FieldReader::Order(const char* key, int32_t& order) {
    std::optional<int32_t> found = _context.library ? _context.library->BroadcastOrder(key) : std::nullopt;
    if (!found)
        _node.Fail("has no place in \"broadcastOrder\" of scenes.json (looked up as \"" + std::string(key) +
                   "\")");
    order = *found;
}

// Valid only after the Fields table has run, since _seen fills as fields are visited. An optional
// field that was left out is not in _seen, but it is not among the keys either. A field the table
// skips on some condition is refused if the data gives it.
void FieldReader::RejectUnknownKeys() const {
    for (const std::string& key : _node.Keys()) {
        bool known = std::find(_seen.begin(), _seen.end(), key) != _seen.end();
        if (!known) _node.Fail(key, "is not a field here (mistyped?)");
    }
}

}  // namespace Vantora::Content
