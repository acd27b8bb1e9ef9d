#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/JsonUtility.h"

namespace AppCore {

// The per-product texts mixed into the tamper check of EncryptedPrefs. They are deployment data,
// not code, and must stay the same for the life of the saved data. Never log them.
struct EncryptedPrefsSecret {
    static constexpr size_t PrivateKeyLength = 20;
    static constexpr size_t SaltCount = 10;
    static constexpr size_t SaltLength = 8;

    std::string privateKey;         // 20 letters and digits
    std::vector<std::string> keys;  // ten salts of 8 letters and digits

    void Fields(Engine::JsonFields& fields) {
        fields("privateKey", privateKey);
        fields("keys", keys);
    }

    // "" when well formed, otherwise which field is wrong and how (never its value).
    std::string Problem() const;
};

// Where the app looks for the secret before the file: the same JSON object as the file holds.
inline constexpr const char* EncryptedPrefsSecretVariable = "VANTORA_PREFS_SECRET";

// Reads the secret from `json`. On failure `secret` is unchanged and `error` names `source` and the field.
bool ParseEncryptedPrefsSecret(std::string_view json, std::string_view source, EncryptedPrefsSecret& secret,
                               std::string& error);

// Reads the secret from the environment variable VANTORA_PREFS_SECRET when it is set and not empty,
// otherwise from `file` (data/encrypted_prefs.json). Called once by the app at start-up.
bool LoadEncryptedPrefsSecret(const std::filesystem::path& file, EncryptedPrefsSecret& secret,
                              std::string& error);

}  // namespace AppCore
