#pragma once

#include <cstdint>
#include <vector>

#include "content/FieldReader.h"

namespace Vantora::Content {

namespace Detail {

// Visits a Fields table and remembers where each field lives.
struct FieldCollector {
    std::vector<const void*> fields;
    template <typename T>
    void operator()(const char*, T& field, double = 0, double = 0) {
        fields.push_back(&field);
    }
    // False: nothing came from data, so a table does not act on it.
    template <typename T>
    bool Optional(const char*, T& field, double = 0, double = 0) {
        fields.push_back(&field);
        return false;
    }
    template <typename T>
    void OrSelf(const char*, T& field) {
        fields.push_back(&field);
    }
    void Check(bool, const char*, const std::string&) const {}
    void Order(const char*, int32_t& order) { fields.push_back(&order); }
};

// Visits the same table on another object and assigns each field from the collected one. The same
// table visits the same types in the same order, so the casts pair like with like.
struct FieldAssigner {
    const std::vector<const void*>& fields;
    size_t next = 0;
    template <typename T>
    void operator()(const char*, T& field, double = 0, double = 0) {
        field = *static_cast<const T*>(fields[next++]);
    }
    template <typename T>
    bool Optional(const char*, T& field, double = 0, double = 0) {
        field = *static_cast<const T*>(fields[next++]);
        return false;
    }
    template <typename T>
    void OrSelf(const char*, T& field) {
        field = *static_cast<const T*>(fields[next++]);
    }
    void Check(bool, const char*, const std::string&) const {}
    void Order(const char*, int32_t& order) { order = *static_cast<const int32_t*>(fields[next++]); }
};

}  // namespace Detail

// Copies every field that T's Fields table lists (a table that reads a shorthand into a local, like
// RectTransform's "stretch", cannot be copied this way). A pooled template reads its scene data once into
// a prototype and stamps each new copy with it, instead of reading JSON for every copy.
template <Record T>
void CopyFields(T& from, T& to) {
    Detail::FieldCollector collector;
    from.Fields(collector);
    Detail::FieldAssigner assigner{collector.fields};
    to.Fields(assigner);
}

}  // namespace Vantora::Content
