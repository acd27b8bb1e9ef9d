#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vantora::Content {

// A scene data file or field that is missing or malformed. The message names the file and field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Read-only view of one value of a scene data file, knowing its file and its field path
// ("player.bodyCollider.radius", "parts[2].joint") for messages. Every accessor checks presence and
// type and throws DataError naming "<file>: field '<path>'" otherwise.
class DataNode {
public:
    // Far beyond what the game's data needs, so a hostile file cannot exhaust the stack or the memory.
    static constexpr long kMaxFileBytes = 4L * 1024 * 1024;
    static constexpr int kMaxDepth = 64;
    static constexpr long kMaxListLength = 10000;

    // Only a regular file is read, whole. A file past the caps above, or one holding a key twice in
    // an object, throws DataError naming the file.
    static DataNode Load(const std::string& path);
    static DataNode Parse(const std::string& text, const std::string& fileName);

    // Throws DataError naming the file and key for a top-level key no reader has asked for (by Field,
    // Has or Keys): a stray or mistyped section would otherwise be ignored.
    void CheckKnownKeys() const;

    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }

    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNull() const;

    // Objects.
    bool Has(const std::string& key) const;
    DataNode Field(const std::string& key) const;
    // Keys in file order.
    std::vector<std::string> Keys() const;

    // Arrays.
    std::vector<DataNode> Elements() const;

    // A copy of this value in which every string has each `from` replaced by `to`, with the same
    // file and path for messages: one copy of a template in the data.
    DataNode Replaced(const std::string& from, const std::string& to) const;

    // Leaves.
    double Number() const;  // finite
    int64_t Integer() const;
    bool Boolean() const;
    std::string Text() const;

    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

private:
    struct Impl;
    void Ask(const std::string& key) const;
    DataNode(std::shared_ptr<const Impl> root, const void* node, std::string file, std::string path);

    std::shared_ptr<const Impl> _root;
    const void* _node = nullptr;
    std::string _file;
    std::string _path;
};

}  // namespace Vantora::Content
