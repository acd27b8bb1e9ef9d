#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Vantora::App {

// A scene data file or field that is missing or malformed. The message names the file and field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Read-only view of one JSON object of a scene data file. Every getter checks presence and type
// and throws DataError naming "<file>: <field path>" otherwise.
class DataNode {
public:
    static DataNode Load(const std::string& path);
    static DataNode Parse(const std::string& text, const std::string& fileName);

    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }

    bool Has(const std::string& key) const;
    DataNode Object(const std::string& key) const;
    std::vector<DataNode> Array(const std::string& key) const;
    // Keys of this object, in file order.
    std::vector<std::string> Keys() const;

    float Float(const std::string& key) const;
    // A float that must lie in [lo, hi].
    float Float(const std::string& key, float lo, float hi) const;
    int Int(const std::string& key) const;
    int Int(const std::string& key, int lo, int hi) const;
    bool Bool(const std::string& key) const;
    std::string String(const std::string& key) const;
    Engine::Vector2 Vec2(const std::string& key) const;
    Engine::Vector3 Vec3(const std::string& key) const;
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    Engine::Color Color(const std::string& key) const;
    std::vector<float> Floats(const std::string& key) const;
    std::vector<std::string> Strings(const std::string& key) const;

    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

private:
    struct Impl;
    DataNode(std::shared_ptr<const Impl> root, const void* node, std::string file, std::string path);
    const void* Child(const std::string& key) const;

    std::shared_ptr<const Impl> _root;
    const void* _node = nullptr;
    std::string _file;
    std::string _path;
};

}  // namespace Vantora::App
