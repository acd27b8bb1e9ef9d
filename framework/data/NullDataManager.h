#pragma once

#include "framework/data/DataContainer.h"
#include "framework/data/EngineJsonConverter.h"
#include "framework/data/IDataManager.h"

namespace AppCore {

// A store with nothing behind it: reads answer the caller's default, and every write is refused
// with an error, since the value would be lost.
class NullPrefsManager final : public IPrefsManager {
public:
    IJsonConverter& JsonConverter() override { return _jsonConverter; }

    using IPrefsManager::GetFloat;
    using IPrefsManager::GetInt;
    using IPrefsManager::GetString;
    int32_t GetInt(PrefsKey, int32_t defaultValue) override { return defaultValue; }
    void SetInt(PrefsKey key, int32_t) override { RefuseWrite(key); }
    float GetFloat(PrefsKey, float defaultValue) override { return defaultValue; }
    void SetFloat(PrefsKey key, float) override { RefuseWrite(key); }
    std::string GetString(PrefsKey, std::string_view defaultValue) override {
        return std::string(defaultValue);
    }
    void SetString(PrefsKey key, std::string_view) override { RefuseWrite(key); }

    bool HasKey(PrefsKey) override { return false; }
    void DeleteKey(PrefsKey) override {}
    void Clear() override {}

private:
    static void RefuseWrite(PrefsKey key);

    EngineJsonConverter _jsonConverter;
};

// Answers while no saved-data service is registered: both stores are NullPrefsManager.
class NullDataManager final : public IDataManager {
public:
    IPrefsManager& EncryptedPrefsManager() override { return _prefs; }
    IPrefsManager& DefaultPrefsManager() override { return _prefs; }
    AppCore::DataContainer& DataContainer() override { return _dataContainer; }

private:
    NullPrefsManager _prefs;
    AppCore::DataContainer _dataContainer{*this};
};

}  // namespace AppCore
