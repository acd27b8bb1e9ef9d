/*
 * Keeps values readable in PlayerPrefs and pairs each with a salted MD5 digest that must match
 * before the value is returned. A setter writes the value, then WriteCheck draws a salt and stores
 * the digest and the salt's index. A getter reads the raw value, and CheckMatches rebuilds the
 * same text from it and compares digests. Both sides must therefore use the same type word and
 * value text.
 */
#include "framework/data/EncryptedPrefs.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/storage/PrefsStore.h"
#include "framework/data/Md5.h"

namespace AppCore {

using Engine::PlayerPrefs;

namespace {

std::string CheckKey(PrefsKey key) {
    return std::string(ToString(key)) + "_encryption_check";
}

std::string UsedKeyKey(PrefsKey key) {
    return std::string(ToString(key)) + "_used_key";
}

}  // namespace

EncryptedPrefs::EncryptedPrefs(IJsonConverter& jsonConverter, const EncryptedPrefsSecret& secret)
    : _jsonConverter(jsonConverter), _privateKey(secret.privateKey) {
    // Stops at the shorter of the two lists: surplus salts are ignored, and slots without a salt
    // stay empty strings.
    for (size_t i = 0; i < _keys.size() && i < secret.keys.size(); ++i) _keys[i] = secret.keys[i];
}

// For type "int", salt index 3 and value 42 the text is "int_", the private text, "_", the fourth
// salt, then "_42". Changing the order or a separator would make existing checks fail, so saved
// values would read as defaults.
std::string EncryptedPrefs::CheckText(std::string_view type, size_t saltIndex,
                                      std::string_view valueText) const {
    std::string text(type);
    text += '_';
    text += _privateKey;
    text += '_';
    text += _keys.at(saltIndex);
    text += '_';
    text += valueText;
    return text;
}

// 1.2345 scales to about 1234.5 and gives "1234"; -0.0015 gives "-2", because floor rounds
// downwards.
std::string EncryptedPrefs::FloatValueText(float value) {
    // In float arithmetic, so the text does not depend on how the compiler widens.
    const float scaled = std::floor(value * 1000.0f);
    // Outside the range of a 64-bit integer (or not a number) the conversion would be undefined.
    if (!(std::fabs(scaled) < 9.2e18f)) return std::isnan(scaled) ? "nan" : (scaled > 0 ? "inf" : "-inf");
    return std::to_string(static_cast<long long>(scaled));
}

void EncryptedPrefs::WriteCheck(PrefsKey key, std::string_view type, std::string_view valueText) {
    const int index = Engine::Random::Range(0, static_cast<int>(_keys.size()));
    PlayerPrefs::SetString(CheckKey(key),
                           Md5::HexDigest(CheckText(type, static_cast<size_t>(index), valueText)));
    // The salt is drawn anew on each write, so a reader can only repeat the digest if its index is
    // saved too.
    PlayerPrefs::SetInt(UsedKeyKey(key), index);
}

bool EncryptedPrefs::CheckMatches(PrefsKey key, std::string_view type, std::string_view valueText) const {
    const int32_t index = PlayerPrefs::GetInt(UsedKeyKey(key), 0);
    // The index comes from the store and may be any integer; out of range, _keys.at would throw
    // instead of the value failing its check.
    if (index < 0 || static_cast<size_t>(index) >= _keys.size()) return false;
    const std::string checkKey = CheckKey(key);
    if (!PlayerPrefs::HasKey(checkKey)) return false;
    return PlayerPrefs::GetString(checkKey) ==
           Md5::HexDigest(CheckText(type, static_cast<size_t>(index), valueText));
}

// The raw read falls back to 0, not to defaultValue, which is returned only when the check fails.
// An absent key has no check entry, so it ends there too.
int32_t EncryptedPrefs::GetInt(PrefsKey key, int32_t defaultValue) {
    const int32_t value = PlayerPrefs::GetInt(ToString(key), 0);
    return CheckMatches(key, "int", std::to_string(value)) ? value : defaultValue;
}

void EncryptedPrefs::SetInt(PrefsKey key, int32_t value) {
    PlayerPrefs::SetInt(ToString(key), value);
    WriteCheck(key, "int", std::to_string(value));
}

float EncryptedPrefs::GetFloat(PrefsKey key, float defaultValue) {
    const float value = PlayerPrefs::GetFloat(ToString(key), 0.0f);
    return CheckMatches(key, "float", FloatValueText(value)) ? value : defaultValue;
}

void EncryptedPrefs::SetFloat(PrefsKey key, float value) {
    PlayerPrefs::SetFloat(ToString(key), value);
    WriteCheck(key, "float", FloatValueText(value));
}

std::string EncryptedPrefs::GetString(PrefsKey key, std::string_view defaultValue) {
    std::string value = PlayerPrefs::GetString(ToString(key), {});
    return CheckMatches(key, "string", value) ? value : std::string(defaultValue);
}

void EncryptedPrefs::SetString(PrefsKey key, std::string_view value) {
    PlayerPrefs::SetString(ToString(key), value);
    WriteCheck(key, "string", value);
}

bool EncryptedPrefs::HasKey(PrefsKey key) {
    return PlayerPrefs::HasKey(ToString(key));
}

// Removes the companions as well, so no old digest or salt index outlives the value.
void EncryptedPrefs::DeleteKey(PrefsKey key) {
    PlayerPrefs::DeleteKey(ToString(key));
    PlayerPrefs::DeleteKey(CheckKey(key));
    PlayerPrefs::DeleteKey(UsedKeyKey(key));
}

void EncryptedPrefs::Clear() {
    PlayerPrefs::DeleteAll();
}

}  // namespace AppCore
