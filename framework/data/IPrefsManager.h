#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/data/IJsonConverter.h"
#include "framework/data/PrefsKey.h"

namespace AppCore {

// A value store addressed by PrefsKey. The one-argument getters answer 0, 0.0 and "" when absent.
class IPrefsManager {
public:
    virtual ~IPrefsManager() = default;

    virtual IJsonConverter& JsonConverter() = 0;

    int32_t GetInt(PrefsKey key) { return GetInt(key, 0); }
    virtual int32_t GetInt(PrefsKey key, int32_t defaultValue) = 0;
    virtual void SetInt(PrefsKey key, int32_t value) = 0;

    float GetFloat(PrefsKey key) { return GetFloat(key, 0.0f); }
    virtual float GetFloat(PrefsKey key, float defaultValue) = 0;
    virtual void SetFloat(PrefsKey key, float value) = 0;

    std::string GetString(PrefsKey key) { return GetString(key, {}); }
    virtual std::string GetString(PrefsKey key, std::string_view defaultValue) = 0;
    virtual void SetString(PrefsKey key, std::string_view value) = 0;

    // Records are kept as their JSON text in the key's string, so they share its tamper check.
    template <Engine::JsonRecord T>
    T Get(PrefsKey key) {
        return JsonConverter().Deserialize<T>(GetString(key));
    }
    template <Engine::JsonRecord T>
    T Get(PrefsKey key, const T& defaultValue) {
        const std::string json = GetString(key, {});
        if (json.empty()) return defaultValue;
        return JsonConverter().Deserialize<T>(json);
    }
    template <Engine::JsonRecord T>
    void Set(PrefsKey key, const T& value) {
        SetString(key, JsonConverter().Serialize(value));
    }

    virtual bool HasKey(PrefsKey key) = 0;
    virtual void DeleteKey(PrefsKey key) = 0;
    // Deletes every key of the persistent store, not only the enumeration's.
    virtual void Clear() = 0;
};

}  // namespace AppCore
