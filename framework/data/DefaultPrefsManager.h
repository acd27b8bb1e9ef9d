#pragma once

#include "framework/data/IPrefsManager.h"

namespace AppCore {

// Plain values: each key is stored under its member name in the persistent store, nothing else.
class DefaultPrefsManager final : public IPrefsManager {
public:
    // The converter must outlive the store.
    explicit DefaultPrefsManager(IJsonConverter& jsonConverter) : _jsonConverter(jsonConverter) {}

    IJsonConverter& JsonConverter() override { return _jsonConverter; }

    using IPrefsManager::GetFloat;
    using IPrefsManager::GetInt;
    using IPrefsManager::GetString;
    int32_t GetInt(PrefsKey key, int32_t defaultValue) override;
    void SetInt(PrefsKey key, int32_t value) override;
    float GetFloat(PrefsKey key, float defaultValue) override;
    void SetFloat(PrefsKey key, float value) override;
    std::string GetString(PrefsKey key, std::string_view defaultValue) override;
    void SetString(PrefsKey key, std::string_view value) override;

    bool HasKey(PrefsKey key) override;
    void DeleteKey(PrefsKey key) override;
    void Clear() override;

private:
    IJsonConverter& _jsonConverter;
};

}  // namespace AppCore
