/*
 * Obtains the secret from one of two sources and accepts it only when it is well formed.
 * LoadEncryptedPrefsSecret picks the source, ParseEncryptedPrefsSecret reads the JSON, and Problem
 * checks the lengths, salt count and characters. The caller's secret is replaced only after all of
 * that succeeds.
 */
#include "framework/data/EncryptedPrefsSecret.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace AppCore {

namespace {

// Accepts exactly `length` ASCII letters or digits; the explicit ranges keep the answer
// independent of the locale.
bool IsText(const std::string& text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) return false;
    }
    return true;
}

}  // namespace

// Reports the first fault found, so the salts are looked at only once their count is right.
std::string EncryptedPrefsSecret::Problem() const {
    if (!IsText(privateKey, PrivateKeyLength))
        return "field \"privateKey\" must be " + std::to_string(PrivateKeyLength) + " letters and digits";
    if (keys.size() != SaltCount)
        return "field \"keys\" must hold " + std::to_string(SaltCount) + " texts, not " +
               std::to_string(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        if (!IsText(keys[i], SaltLength))
            return "field \"keys[" + std::to_string(i) + "]\" must be " + std::to_string(SaltLength) +
                   " letters and digits";
    return "";
}

bool ParseEncryptedPrefsSecret(std::string_view json, std::string_view source, EncryptedPrefsSecret& secret,
                               std::string& error) {
    // Parsing fills a local record, so a failure halfway leaves the caller's secret as it was.
    EncryptedPrefsSecret read;
    std::string problem;
    if (!Engine::JsonUtility::FromJsonOverwrite(json, read, &problem)) {
        // A parse error quotes the text it stopped at, which may be part of the secret.
        if (const auto quote = problem.find("; last read"); quote != std::string::npos) problem.resize(quote);
    } else {
        // Readable JSON may still lack a field; a private key left empty, for example, fails the
        // length test here.
        problem = read.Problem();
    }
    if (!problem.empty()) {
        error = std::string(source) + ": " + problem;
        return false;
    }
    secret = std::move(read);
    return true;
}

bool LoadEncryptedPrefsSecret(const std::filesystem::path& file, EncryptedPrefsSecret& secret,
                              std::string& error) {
    // A variable that is set and not empty decides the result alone: if its text is malformed, the
    // error is returned and the file is not tried.
    if (const char* value = std::getenv(EncryptedPrefsSecretVariable); value && *value)
        return ParseEncryptedPrefsSecret(
            value, std::string("environment variable ") + EncryptedPrefsSecretVariable, secret, error);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    const std::string json{std::istreambuf_iterator<char>(in), {}};
    return ParseEncryptedPrefsSecret(json, file.string(), secret, error);
}

}  // namespace AppCore
