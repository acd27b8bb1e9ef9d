#pragma once

#include <string>
#include <string_view>

#include "engine/storage/JsonUtility.h"

namespace AppCore {

// Converts records (types with a Fields visitor, see Engine::JsonUtility) to and from JSON text.
// The typed operations are templates; an implementation supplies the two untyped ones beneath them.
class IJsonConverter {
public:
    virtual ~IJsonConverter() = default;

    template <Engine::JsonRecord T>
    std::string Serialize(const T& obj) {
        // The writer only reads through the references Fields hands it.
        return SerializeFields([&obj](Engine::JsonFields& fields) { const_cast<T&>(obj).Fields(fields); });
    }

    // Unreadable text gives a default record.
    template <Engine::JsonRecord T>
    T Deserialize(std::string_view json) {
        T obj{};
        if (!DeserializeFields(json, [&obj](Engine::JsonFields& fields) { obj.Fields(fields); })) obj = T{};
        return obj;
    }

    // The JSON object of the fields `visit` describes.
    virtual std::string SerializeFields(const Engine::JsonFields::Visit& visit) = 0;
    // Sets the fields `visit` describes from `json`; false when the text cannot be read.
    virtual bool DeserializeFields(std::string_view json, const Engine::JsonFields::Visit& visit) = 0;
};

}  // namespace AppCore
