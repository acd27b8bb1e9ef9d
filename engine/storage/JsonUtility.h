#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonFields;

// A record describes its public fields, in order, to a visitor:
//   void Fields(Engine::JsonFields& f) { f("name", name); f("level", level); f("items", items); }
template <typename T>
concept JsonRecord = requires(T& record, JsonFields& fields) {
    record.Fields(fields);
};

// The visitor a record's Fields is called with; the JSON utility brings one that writes and one that reads.
class JsonFields {
public:
    virtual ~JsonFields() = default;

    virtual void operator()(std::string_view name, int& value) = 0;
    virtual void operator()(std::string_view name, float& value) = 0;
    virtual void operator()(std::string_view name, bool& value) = 0;
    virtual void operator()(std::string_view name, std::string& value) = 0;
    virtual void operator()(std::string_view name, std::vector<int>& value) = 0;
    virtual void operator()(std::string_view name, std::vector<float>& value) = 0;
    virtual void operator()(std::string_view name, std::vector<std::string>& value) = 0;

    template <JsonRecord T>
    void operator()(std::string_view name, T& record) {
        Record(name, [&record](JsonFields& fields) { record.Fields(fields); });
    }
    template <JsonRecord T>
    void operator()(std::string_view name, std::vector<T>& records) {
        RecordList(
            name, records.size(), [&records](size_t size) { records.resize(size); },
            [&records](size_t index, JsonFields& fields) { records[index].Fields(fields); });
    }

    using Visit = std::function<void(JsonFields&)>;

protected:
    // A nested record: `visit` describes its fields.
    virtual void Record(std::string_view name, const Visit& visit) = 0;
    // A list of records of `size` elements; a reader calls `resize` before visiting each element.
    virtual void RecordList(std::string_view name, size_t size, const std::function<void(size_t)>& resize,
                            const std::function<void(size_t, JsonFields&)>& visit) = 0;
};

// Converts records to and from JSON objects, one member per field, in the order Fields gives them.
// Floats are written in their shortest exact form; a NaN or infinity is written as null and read back as NaN.
class JsonUtility {
public:
    template <JsonRecord T>
    static std::string ToJson(const T& record, bool prettyPrint = false) {
        // The writer only reads through the references Fields hands it.
        return Write([&record](JsonFields& fields) { const_cast<T&>(record).Fields(fields); }, prettyPrint);
    }

    // Sets the record's fields from a JSON object; fields missing from the text keep their values and
    // members that name no field are ignored. On malformed text, text that is not an object, or a member
    // of the wrong type (an int field takes integers in range, a float field any number) the record is
    // left unchanged, false is answered and `error` (if given) says what and where.
    template <JsonRecord T>
    static bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
        T copy = record;
        if (!Read(
                text, [&copy](JsonFields& fields) { copy.Fields(fields); }, error))
            return false;
        record = std::move(copy);
        return true;
    }

    // A new record from the text. Empty text gives a default record; malformed text gives one too and
    // logs a warning.
    template <JsonRecord T>
    static T FromJson(std::string_view text) {
        T record{};
        std::string error;
        if (!IsBlank(text) && !FromJsonOverwrite(text, record, &error)) WarnUnreadable(error);
        return record;
    }

private:
    static std::string Write(const JsonFields::Visit& visit, bool prettyPrint);
    static bool Read(std::string_view text, const JsonFields::Visit& visit, std::string* error);
    static bool IsBlank(std::string_view text);
    static void WarnUnreadable(const std::string& error);
};

}  // namespace Engine
