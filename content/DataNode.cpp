/*
 * Turns the JSON text of a scene data file into read-only views whose failures name the file and
 * field. Load reads the bytes and hands them to Parse, which enforces the size, depth, list and
 * duplicate-key limits while the parser runs and returns a view of the top-level object. Field and
 * Elements step down from there, extending the path as they go, and the leaf accessors check the
 * type before converting. Views share ownership of one parsed tree, so a child stays valid after
 * its parent is gone. The tree also records which top-level keys were asked for, so CheckKnownKeys
 * belongs after the readers have run.
 */
#include "content/DataNode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace Vantora::Content {

using nlohmann::ordered_json;

struct DataNode::Impl {
    // Must not change once views exist: they hold raw pointers into it, which a moved or
    // reallocated element would leave dangling.
    ordered_json root;
    // The top-level keys some reader asked for; the rest are unknown.
    mutable std::set<std::string, std::less<>> asked;
};

namespace {
// The header keeps the node as void* so that it need not include the JSON library. The cast holds
// because every _node is the address of an ordered_json.
const ordered_json& J(const void* node) {
    return *static_cast<const ordered_json*>(node);
}

// "radius" under "player.bodyCollider" gives "player.bodyCollider.radius"; at the top level the
// key stands alone, without a leading dot.
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Reads the whole of a regular file, at most DataNode::kMaxFileBytes; throws DataError otherwise. Opened
// without blocking, so a FIFO in its place cannot hold the start.
std::string ReadDataFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw DataError(path + ": cannot be read (" + std::strerror(errno) + ")");
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw DataError(path + ": cannot be read (not a regular file)");
    if (st.st_size > DataNode::kMaxFileBytes)
        throw DataError(path + ": is " + std::to_string(st.st_size) + " bytes, more than the " +
                        std::to_string(DataNode::kMaxFileBytes) + " a scene data file may hold");
    std::string text(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    // A read may return fewer bytes than requested, so it repeats until the size from fstat is
    // filled. A signal (EINTR) only causes a retry.
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw DataError(path + ": cannot be read (" + std::strerror(errno) + ")");
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    // Drops the zero padding if the file became shorter after fstat. Bytes appended since then are
    // not read.
    text.resize(done);
    return text;
}
}  // namespace

DataNode::DataNode(std::shared_ptr<const Impl> root, const void* node, std::string file, std::string path)
    : _root(std::move(root)), _node(node), _file(std::move(file)), _path(std::move(path)) {}

DataNode DataNode::Load(const std::string& path) {
    return Parse(ReadDataFile(path), path);
}

DataNode DataNode::Parse(const std::string& text, const std::string& fileName) {
    // Repeated here because text can reach Parse without passing through Load.
    if (text.size() > static_cast<size_t>(kMaxFileBytes))
        throw DataError(fileName + ": is " + std::to_string(text.size()) + " bytes, more than the " +
                        std::to_string(kMaxFileBytes) + " a scene data file may hold");
    auto impl = std::make_shared<Impl>();
    // Every open object or array, innermost last.
    struct Open {
        bool array = false;
        size_t length = 0;
        // Few per object: a list is quicker to search than a tree is to build.
        std::vector<std::string> keys;
    };
    std::vector<Open> open;
    std::string problem;
    // Called by the parser at each event, which lets a limit stop the parse before the rest of the
    // tree is built.
    const auto check = [&](int, nlohmann::json::parse_event_t event, ordered_json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        const bool starts = event == Event::object_start || event == Event::array_start;
        // Counts an element when it starts, against the list around it, so this comes before the
        // push below. An object or array inside a list counts once, since its end event is not
        // counted. With a cap of 10000, element 10001 fails.
        if ((starts || event == Event::value) && !open.empty() && open.back().array &&
            ++open.back().length > static_cast<size_t>(kMaxListLength))
            problem = "holds a list longer than " + std::to_string(kMaxListLength);
        // Tested before the push: with 64 containers already open, the 65th is refused.
        if (starts && open.size() >= static_cast<size_t>(kMaxDepth))
            problem = "is nested more than " + std::to_string(kMaxDepth) + " deep";
        if (starts) open.push_back({event == Event::array_start, 0, {}});
        if ((event == Event::object_end || event == Event::array_end) && !open.empty()) open.pop_back();
        if (event == Event::key && !open.empty()) {
            std::vector<std::string>& keys = open.back().keys;
            const std::string& key = parsed.get_ref<const std::string&>();
            // The finished tree could not show a repeated key, so it has to be caught while the
            // keys arrive.
            if (std::find(keys.begin(), keys.end(), key) != keys.end())
                problem = "holds the key \"" + key + "\" twice in one object";
            keys.push_back(key);
        }
        if (!problem.empty()) throw DataError(problem);
        // Returning false would make the parser discard the value.
        return true;
    };
    try {
        // The fourth argument lets the data files carry comments, which plain JSON does not allow.
        impl->root = ordered_json::parse(text, check, true, /*ignore_comments=*/true);
    } catch (const DataError&) {
        // DataError is itself a std::exception, so this handler must come first, or a broken limit
        // would be reported as invalid JSON. The file name is added here.
        throw DataError(fileName + ": " + problem);
    } catch (const std::exception& e) {
        throw DataError(fileName + ": not valid JSON (" + e.what() + ")");
    }
    if (!impl->root.is_object()) throw DataError(fileName + ": the top level must be an object");
    const void* node = &impl->root;
    return DataNode(impl, node, fileName, "");
}

void DataNode::CheckKnownKeys() const {
    for (auto it = _root->root.begin(); it != _root->root.end(); ++it)
        if (!_root->asked.contains(it.key()))
            throw DataError(_file + ": the key '" + it.key() +
                            "' at the top level is not read by the game (mistyped?)");
}

void DataNode::Ask(const std::string& key) const {
    // Both tests matter: a Replaced copy of a nested value is the root of its own tree but keeps a
    // non-empty path, so its keys are not recorded as top-level ones.
    if (_path.empty() && _node == &_root->root) _root->asked.insert(key);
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

// Counts as asking even when the key is absent, and gives false for a value that is not an object,
// where Field would throw.
bool DataNode::Has(const std::string& key) const {
    Ask(key);
    return J(_node).is_object() && J(_node).contains(key);
}

DataNode DataNode::Field(const std::string& key) const {
    const auto& node = J(_node);
    if (!node.is_object()) Fail("must be an object");
    Ask(key);
    auto it = node.find(key);
    if (it == node.end()) Fail(key, "is missing");
    // A key holding null is present, so it gets a view too; callers tell it apart with IsNull.
    return DataNode(_root, &*it, _file, Join(_path, key));
}

std::vector<std::string> DataNode::Keys() const {
    if (!IsObject()) Fail("must be an object");
    std::vector<std::string> out;
    for (auto it = J(_node).begin(); it != J(_node).end(); ++it) {
        // Listing the top level marks all its keys as asked, after which CheckKnownKeys has
        // nothing to report for this file.
        Ask(it.key());
        out.push_back(it.key());
    }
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

namespace {
// Walks lists and objects recursively and changes string values only; the keys of objects stay as
// they are.
void ReplaceInStrings(ordered_json& value, const std::string& from, const std::string& to) {
    if (value.is_string()) {
        std::string& s = value.get_ref<std::string&>();
        // Resumes after the inserted text, so a replacement that contains `from` is not expanded
        // again: "a" to "aa" turns "a" into "aa" and stops.
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    } else if (value.is_structured()) {
        for (ordered_json& element : value) ReplaceInStrings(element, from, to);
    }
}
}  // namespace

DataNode DataNode::Replaced(const std::string& from, const std::string& to) const {
    auto impl = std::make_shared<Impl>();
    // A deep copy, so the original tree and the views into it are untouched.
    impl->root = J(_node);
    // An empty `from` matches at every position, and the replacing loop would never end.
    if (!from.empty()) ReplaceInStrings(impl->root, from, to);
    const void* node = &impl->root;
    return DataNode(impl, node, _file, _path);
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
    // The JSON library keeps 3 and 3.0 as different types, so 3.0 is refused here although Number
    // accepts it.
    if (!v.is_number_integer()) Fail("must be an integer");
    // Values above INT64_MAX are stored unsigned, and the conversion below would turn
    // 9223372036854775808 into a negative number.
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
