#pragma once

#include <array>

#include "framework/data/EncryptedPrefsSecret.h"
#include "framework/data/IPrefsManager.h"

namespace AppCore {

// Values guarded by a tamper check. Beside each value the store keeps "<key>_encryption_check", the
// MD5 of the value mixed with the private text and one of ten salts, and "<key>_used_key", the
// salt's index. A value whose check does not match reads as the caller's default.
class EncryptedPrefs final : public IPrefsManager {
public:
    // `secret` should be one the loader accepted. The converter must outlive the store.
    EncryptedPrefs(IJsonConverter& jsonConverter, const EncryptedPrefsSecret& secret);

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

    // Tests the value's own key only.
    bool HasKey(PrefsKey key) override;
    // Deletes the value and both companion keys.
    void DeleteKey(PrefsKey key) override;
    void Clear() override;

private:
    // "<type>_<private text>_<salt>_<value>": the text whose digest guards a value.
    std::string CheckText(std::string_view type, size_t saltIndex, std::string_view valueText) const;
    // The value text of a float: floor(value * 1000) as a decimal integer.
    static std::string FloatValueText(float value);
    void WriteCheck(PrefsKey key, std::string_view type, std::string_view valueText);
    bool CheckMatches(PrefsKey key, std::string_view type, std::string_view valueText) const;

    IJsonConverter& _jsonConverter;
    std::string _privateKey;
    std::array<std::string, EncryptedPrefsSecret::SaltCount> _keys;
};

}  // namespace AppCore
