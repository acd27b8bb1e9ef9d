/*
 * Turns records into JSON text and back by running a record's field description against one of two
 * visitors. Writer adds a member to a JSON object for each field; Reader looks each field up in a
 * parsed object and assigns it. Both handle nested records by running the nested description on a
 * child visitor of their own kind. The Readers of one document share a ReadState, and once it
 * holds a failure the remaining fields are skipped.
 */
#include "engine/storage/JsonUtility.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Keeps members in the order the record's Fields gives them.
using Json = nlohmann::ordered_json;

// Through the float's shortest decimal form, so 0.1f is written "0.1", not "0.10000000149011612".
Json FloatToJson(float value) {
    // JSON has no NaN or infinity, so both become null. ReadFloat turns null into NaN, which means
    // an infinity does not survive a round trip.
    if (!std::isfinite(value)) return nullptr;
    // The shortest form of a float, sign and exponent included, is well under 32 characters, so
    // to_chars cannot run out of room and its error code is not looked at.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double widened = 0.0;
    std::from_chars(text, end, widened);
    return widened;
}

// Holds a reference to the object it fills, so that object must outlive the visitor.
class Writer final : public JsonFields {
public:
    explicit Writer(Json& out) : _out(out) {}
    using JsonFields::operator();

    void operator()(std::string_view name, int& value) override { Put(name, value); }
    void operator()(std::string_view name, float& value) override { Put(name, FloatToJson(value)); }
    void operator()(std::string_view name, bool& value) override { Put(name, value); }
    void operator()(std::string_view name, std::string& value) override { Put(name, value); }
    void operator()(std::string_view name, std::vector<int>& value) override { Put(name, value); }
    void operator()(std::string_view name, std::vector<std::string>& value) override { Put(name, value); }
    void operator()(std::string_view name, std::vector<float>& value) override {
        Json list = Json::array();
        for (float f : value) list.push_back(FloatToJson(f));
        Put(name, std::move(list));
    }

protected:
    void Record(std::string_view name, const Visit& visit) override {
        Json child = Json::object();
        Writer writer(child);
        visit(writer);
        Put(name, std::move(child));
    }
    // The resize callback is left unnamed because writing takes the list at the size it has.
    void RecordList(std::string_view name, size_t size, const std::function<void(size_t)>&,
                    const std::function<void(size_t, JsonFields&)>& visit) override {
        Json list = Json::array();
        for (size_t i = 0; i < size; ++i) {
            Json child = Json::object();
            Writer writer(child);
            visit(i, writer);
            // The child is moved only after its visit has ended, since the writer fills it through
            // a reference.
            list.push_back(std::move(child));
        }
        Put(name, std::move(list));
    }

private:
    // A name given twice keeps its first place in the output but takes the later value.
    void Put(std::string_view name, Json value) { _out[std::string(name)] = std::move(value); }
    Json& _out;
};

// The first failure of a whole read.
struct ReadState {
    bool ok = true;
    std::string error;
};

// Walks one JSON object. The path says where that object sits in the document and is used for
// error messages only; the state is shared with the child readers, so a failure deep inside also
// stops the outer ones.
class Reader final : public JsonFields {
public:
    Reader(const Json& in, std::string path, ReadState& state)
        : _in(in), _path(std::move(path)), _state(state) {}
    using JsonFields::operator();

    void operator()(std::string_view name, int& value) override {
        Member(name, [&](const Json& j, const std::string& at) { return ReadInt(j, at, value, _state); });
    }
    void operator()(std::string_view name, float& value) override {
        Member(name, [&](const Json& j, const std::string& at) { return ReadFloat(j, at, value, _state); });
    }
    void operator()(std::string_view name, bool& value) override {
        Member(name, [&](const Json& j, const std::string& at) {
            // Only true and false pass; the numbers 0 and 1 are a failure.
            if (!j.is_boolean()) return Fail(at, "a boolean");
            value = j.get<bool>();
            return true;
        });
    }
    void operator()(std::string_view name, std::string& value) override {
        Member(name, [&](const Json& j, const std::string& at) { return ReadString(j, at, value, _state); });
    }
    void operator()(std::string_view name, std::vector<int>& value) override { List(name, value, ReadInt); }
    void operator()(std::string_view name, std::vector<float>& value) override {
        List(name, value, ReadFloat);
    }
    void operator()(std::string_view name, std::vector<std::string>& value) override {
        List(name, value, ReadString);
    }

protected:
    void Record(std::string_view name, const Visit& visit) override {
        Member(name, [&](const Json& j, const std::string& at) {
            if (!j.is_object()) return Fail(at, "an object");
            Reader reader(j, at, _state);
            visit(reader);
            return _state.ok;
        });
    }
    void RecordList(std::string_view name, size_t, const std::function<void(size_t)>& resize,
                    const std::function<void(size_t, JsonFields&)>& visit) override {
        Member(name, [&](const Json& j, const std::string& at) {
            if (!j.is_array()) return Fail(at, "an array");
            // Elements already in the list are kept and read over, so a member missing from the
            // text leaves that element's old value. With three records and a text of two, the
            // third is dropped and the first two are updated in place.
            resize(j.size());
            for (size_t i = 0; i < j.size() && _state.ok; ++i) {
                const std::string elementAt = at + "[" + std::to_string(i) + "]";
                if (!j[i].is_object()) return Fail(elementAt, "an object");
                Reader reader(j[i], elementAt, _state);
                visit(i, reader);
            }
            return _state.ok;
        });
    }

private:
    template <typename Apply>
    void Member(std::string_view name, Apply apply) {
        // Skipping everything after a failure keeps the first error from being overwritten by a
        // later one.
        if (!_state.ok) return;
        const auto it = _in.find(std::string(name));
        if (it == _in.end()) return;
        // Builds paths such as "items[2].name": the list adds the index and this adds the dot and
        // the member name.
        apply(*it, _path.empty() ? std::string(name) : _path + "." + std::string(name));
    }

    template <typename T, typename ReadOne>
    void List(std::string_view name, std::vector<T>& value, ReadOne readOne) {
        Member(name, [&](const Json& j, const std::string& at) {
            if (!j.is_array()) return Fail(at, "an array");
            // The elements are read into a separate list, so a bad one leaves the field as it was.
            // Unlike a list of records, nothing of the old content is merged.
            std::vector<T> list(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                if (!readOne(j[i], at + "[" + std::to_string(i) + "]", list[i], _state)) return false;
            value = std::move(list);
            return true;
        });
    }

    bool Fail(const std::string& at, const char* expected) { return Fail(at, expected, _state); }
    // Static, like the Read functions below that call it, so that those can be handed to List as
    // plain functions.
    static bool Fail(const std::string& at, const char* expected, ReadState& state) {
        state.ok = false;
        state.error = at + ": expected " + expected;
        return false;
    }

    static bool ReadInt(const Json& j, const std::string& at, int& value, ReadState& state) {
        // The parser stores non-negative integers as unsigned, so they are compared as such:
        // 3000000000 is refused, and a value above the int64 range cannot wrap into a valid int.
        // Negative ones take the signed branch, and 2.0 is refused because it is stored as a
        // floating-point number.
        const bool fits = j.is_number_unsigned()  ? j.get<uint64_t>() <= uint64_t(INT_MAX)
                          : j.is_number_integer() ? j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX
                                                  : false;
        if (!fits) return Fail(at, "an integer of 32 bits", state);
        value = static_cast<int>(j.get<int64_t>());
        return true;
    }

    static bool ReadFloat(const Json& j, const std::string& at, float& value, ReadState& state) {
        if (j.is_null()) {
            value = std::nanf("");
            return true;
        }
        // Integers count as numbers here, so 3 is accepted for a float field.
        if (!j.is_number()) return Fail(at, "a number", state);
        value = static_cast<float>(j.get<double>());
        return true;
    }

    static bool ReadString(const Json& j, const std::string& at, std::string& value, ReadState& state) {
        if (!j.is_string()) return Fail(at, "a string", state);
        value = j.get<std::string>();
        return true;
    }

    const Json& _in;
    std::string _path;
    ReadState& _state;
};

}  // namespace

std::string JsonUtility::Write(const JsonFields::Visit& visit, bool prettyPrint) {
    Json out = Json::object();
    Writer writer(out);
    visit(writer);
    // Replace invalid UTF-8 rather than throw: a record's text is the game's own.
    return out.dump(prettyPrint ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

// A failure stops further assignments but does not undo those already made, which is why
// FromJsonOverwrite visits a copy and moves it over the record only on success.
bool JsonUtility::Read(std::string_view text, const JsonFields::Visit& visit, std::string* error) {
    ReadState state;
    Json in;
    try {
        in = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // A syntax error takes the same route as a wrong type: a failed state carrying the
        // parser's message.
        state = {false, e.what()};
    }
    if (state.ok && !in.is_object()) state = {false, "expected an object"};
    if (state.ok) {
        Reader reader(in, "", state);
        visit(reader);
    }
    // On success the caller's error string is left untouched.
    if (!state.ok && error) *error = state.error;
    return state.ok;
}

// True for empty text as well. FromJson uses this to return a default record without a warning
// when there is nothing to parse.
bool JsonUtility::IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void JsonUtility::WarnUnreadable(const std::string& error) {
    Debug::LogWarning("JsonUtility: cannot read the record (" + error + "); using a default one");
}

}  // namespace Engine
