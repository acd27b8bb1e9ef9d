/*
 * Reads JSON files into a tree and hands out typed, checked views of it. Parse owns the tree
 * through a shared pointer, and every node made from it carries that pointer, a raw pointer to its
 * own JSON object, and the file name and path used in messages. The getters look a key up through
 * Child, check its type and convert it; a failed check ends in a DataError that names the field.
 */
#include "app/DataFile.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Vantora::App {

using nlohmann::ordered_json;

struct DataNode::Impl {
    ordered_json root;
};

namespace {
// The cast is unchecked: the pointer must come from a node's _node or from Child, which both point
// at ordered_json values inside the tree.
const ordered_json& J(const void* node) { return *static_cast<const ordered_json*>(node); }

std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
}  // namespace

DataNode::DataNode(std::shared_ptr<const Impl> root, const void* node, std::string file, std::string path)
    : _root(std::move(root)), _node(node), _file(std::move(file)), _path(std::move(path)) {}

DataNode DataNode::Load(const std::string& path) {
    std::ifstream in(path);
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (!in) throw DataError(path + ": cannot be read (missing scene data file)");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// The file name serves only for messages. Comments in the JSON are accepted, and parser exceptions
// are turned into DataError so that callers have one type to catch.
DataNode DataNode::Parse(const std::string& text, const std::string& fileName) {
    auto impl = std::make_shared<Impl>();
    try {
        impl->root = ordered_json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        throw DataError(fileName + ": not valid JSON (" + e.what() + ")");
    }
    if (!impl->root.is_object()) throw DataError(fileName + ": the top level must be an object");
    // Taken after parsing, from the root inside the shared Impl, so the address holds for as long
    // as any node keeps the tree alive.
    const void* node = &impl->root;
    return DataNode(impl, node, fileName, "");
}

// Always throws, and the getters rely on it: they use the value right after the check without
// returning first. For path "a.b" and key "c" the message names 'a.b.c'.
void DataNode::Fail(const std::string& key, const std::string& problem) const {
    throw DataError(_file + ": field '" + Join(_path, key) + "' " + problem);
}

// A key whose value is null counts as present.
bool DataNode::Has(const std::string& key) const { return J(_node).contains(key); }

// Returns the address of the value within the tree, not of a copy, so it stays valid while _root
// is held. Parse, Object and Array admit only objects as nodes, which is what makes the lookup by
// key meaningful.
const void* DataNode::Child(const std::string& key) const {
    const auto& node = J(_node);
    auto it = node.find(key);
    if (it == node.end()) Fail(key, "is missing");
    return &*it;
}

DataNode DataNode::Object(const std::string& key) const {
    const void* child = Child(key);
    if (!J(child).is_object()) Fail(key, "must be an object");
    return DataNode(_root, child, _file, Join(_path, key));
}

std::vector<DataNode> DataNode::Array(const std::string& key) const {
    const auto& arr = J(Child(key));
    if (!arr.is_array()) Fail(key, "must be an array");
    std::vector<DataNode> out;
    for (size_t i = 0; i < arr.size(); ++i) {
        // Elements get paths such as "parts[2]". This is already the full path, so the error is
        // thrown directly; Fail would put _path in front again.
        std::string p = Join(_path, key) + "[" + std::to_string(i) + "]";
        if (!arr[i].is_object()) throw DataError(_file + ": field '" + p + "' must be an object");
        out.push_back(DataNode(_root, &arr[i], _file, p));
    }
    return out;
}

// ordered_json keeps insertion order, so the keys come back in the order of the file, not sorted.
std::vector<std::string> DataNode::Keys() const {
    std::vector<std::string> out;
    for (auto it = J(_node).begin(); it != J(_node).end(); ++it) out.push_back(it.key());
    return out;
}

float DataNode::Float(const std::string& key) const {
    const auto& v = J(Child(key));
    if (!v.is_number()) Fail(key, "must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(key, "must be a finite number");
    return static_cast<float>(d);
}

// Both bounds are inclusive.
float DataNode::Float(const std::string& key, float lo, float hi) const {
    float f = Float(key);
    if (f < lo || f > hi) Fail(key, "must lie in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    return f;
}

int DataNode::Int(const std::string& key) const {
    const auto& v = J(Child(key));
    // A number written with a fraction, even 3.0, is refused. The value is read as long long first
    // so that 3000000000 fails the range check instead of being narrowed.
    if (!v.is_number_integer()) Fail(key, "must be an integer");
    long long i = v.get<long long>();
    if (i < INT32_MIN || i > INT32_MAX) Fail(key, "is out of the 32-bit range");
    return static_cast<int>(i);
}

int DataNode::Int(const std::string& key, int lo, int hi) const {
    int i = Int(key);
    if (i < lo || i > hi) Fail(key, "must lie in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    return i;
}

bool DataNode::Bool(const std::string& key) const {
    const auto& v = J(Child(key));
    if (!v.is_boolean()) Fail(key, "must be true or false");
    return v.get<bool>();
}

std::string DataNode::String(const std::string& key) const {
    const auto& v = J(Child(key));
    if (!v.is_string()) Fail(key, "must be a text");
    return v.get<std::string>();
}

std::vector<float> DataNode::Floats(const std::string& key) const {
    const auto& v = J(Child(key));
    if (!v.is_array()) Fail(key, "must be an array of numbers");
    std::vector<float> out;
    for (const auto& e : v) {
        if (!e.is_number()) Fail(key, "must be an array of numbers");
        out.push_back(e.get<float>());
    }
    return out;
}

std::vector<std::string> DataNode::Strings(const std::string& key) const {
    const auto& v = J(Child(key));
    if (!v.is_array()) Fail(key, "must be an array of texts");
    std::vector<std::string> out;
    for (const auto& e : v) {
        if (!e.is_string()) Fail(key, "must be an array of texts");
        out.push_back(e.get<std::string>());
    }
    return out;
}

// Floats reports a wrong type and this a wrong length, so f[0] and f[1] exist once both have
// passed.
Engine::Vector2 DataNode::Vec2(const std::string& key) const {
    auto f = Floats(key);
    if (f.size() != 2) Fail(key, "must be [x, y]");
    return {f[0], f[1]};
}

Engine::Vector3 DataNode::Vec3(const std::string& key) const {
    auto f = Floats(key);
    if (f.size() != 3) Fail(key, "must be [x, y, z]");
    return {f[0], f[1], f[2]};
}

// Accepts two notations with different scales: hex text in bytes from 0 to 255, and an array of
// floats that is passed on unchanged. Without alpha both are opaque, as 255 or 1.0.
Engine::Color DataNode::Color(const std::string& key) const {
    const auto& v = J(Child(key));
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // The digits are checked before std::stoi sees them, since it would throw its own
        // exception on "GG" and read "1G" as 1. "#FF8000" gives 255, 128, 0 and alpha 255.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) Fail(key, "must be a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
        return Engine::Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
    }
    auto f = Floats(key);
    if (f.size() != 3 && f.size() != 4) Fail(key, "must be a colour [r, g, b] or [r, g, b, a]");
    return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

}  // namespace Vantora::App
