/*
 * Parses scene JSON and hands out typed, read-only views into it. Parse puts the whole document in
 * one shared Impl, and each DataNode holds that shared pointer plus a raw pointer to its own
 * value, so a child view can outlive its parent. Field and Elements step down and extend the path,
 * and the typed accessors check the type before they convert. Failures go through Fail, which
 * throws and so ends the read.
 */
#include "content/DataNode.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Vantora::Content {

using nlohmann::ordered_json;

struct DataNode::Impl {
    ordered_json root;
};

namespace {
// The header stores the node as a const void* to keep the JSON type out of it. The cast holds
// because Parse, Field and Elements store only addresses of ordered_json values.
const ordered_json& J(const void* node) {
    return *static_cast<const ordered_json*>(node);
}

// The top level has an empty path, so its fields get no leading dot: "" and "player" give
// "player", then "radius" gives "player.radius".
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
}  // namespace

DataNode::DataNode(std::shared_ptr<const Impl> root, const void* node, std::string file, std::string path)
    : _root(std::move(root)), _node(node), _file(std::move(file)), _path(std::move(path)) {}

DataNode DataNode::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw DataError(path + ": cannot be read (missing scene data file)");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

DataNode DataNode::Parse(const std::string& text, const std::string& fileName) {
    auto impl = std::make_shared<Impl>();
    try {
        // ordered_json keeps keys in file order, which Keys passes on. The true after the null
        // callback makes syntax errors throw, for the catch below.
        impl->root = ordered_json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        throw DataError(fileName + ": not valid JSON (" + e.what() + ")");
    }
    if (!impl->root.is_object()) throw DataError(fileName + ": the top level must be an object");
    const void* node = &impl->root;
    return DataNode(impl, node, fileName, "");
}

void DataNode::Fail(const std::string& problem) const {
    if (_path.empty()) throw DataError(_file + ": " + problem);
    throw DataError(_file + ": field '" + _path + "' " + problem);
}

void DataNode::Fail(const std::string& key, const std::string& problem) const {
    throw DataError(_file + ": field '" + Join(_path, key) + "' " + problem);
}

bool DataNode::IsObject() const {
    return J(_node).is_object();
}
bool DataNode::IsArray() const {
    return J(_node).is_array();
}
bool DataNode::IsString() const {
    return J(_node).is_string();
}
bool DataNode::IsNull() const {
    return J(_node).is_null();
}

// False for a value that is not an object, where Field would throw. A key set to null counts as
// present.
bool DataNode::Has(const std::string& key) const {
    return J(_node).is_object() && J(_node).contains(key);
}

DataNode DataNode::Field(const std::string& key) const {
    const auto& node = J(_node);
    if (!node.is_object()) Fail("must be an object");
    auto it = node.find(key);
    if (it == node.end()) Fail(key, "is missing");
    return DataNode(_root, &*it, _file, Join(_path, key));
}

std::vector<std::string> DataNode::Keys() const {
    if (!IsObject()) Fail("must be an object");
    std::vector<std::string> out;
    for (auto it = J(_node).begin(); it != J(_node).end(); ++it) out.push_back(it.key());
    return out;
}

std::vector<DataNode> DataNode::Elements() const {
    const auto& arr = J(_node);
    if (!arr.is_array()) Fail("must be an array");
    std::vector<DataNode> out;
    out.reserve(arr.size());
    for (size_t i = 0; i < arr.size(); ++i)
        out.push_back(DataNode(_root, &arr[i], _file, _path + "[" + std::to_string(i) + "]"));
    return out;
}

double DataNode::Number() const {
    const auto& v = J(_node);
    if (!v.is_number()) Fail("must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail("must be a finite number");
    return d;
}

int64_t DataNode::Integer() const {
    const auto& v = J(_node);
    if (!v.is_number_integer()) Fail("must be an integer");
    // The parser stores non-negative integers as unsigned, so 9223372036854775808 passes the
    // integer test and would turn negative in the conversion to int64_t.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) Fail("is too large");
    return v.get<int64_t>();
}

bool DataNode::Boolean() const {
    const auto& v = J(_node);
    if (!v.is_boolean()) Fail("must be true or false");
    return v.get<bool>();
}

std::string DataNode::Text() const {
    const auto& v = J(_node);
    if (!v.is_string()) Fail("must be a text");
    return v.get<std::string>();
}

}  // namespace Vantora::Content
