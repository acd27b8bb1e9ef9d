/*
 * Passes typed reads and writes straight through to the engine's PlayerPrefs, using the text
 * ToString gives for the PrefsKey as the stored key. No value is cached here, so a read asks
 * PlayerPrefs again each time.
 */
#include "framework/data/DefaultPrefsManager.h"

#include "engine/storage/PrefsStore.h"

namespace AppCore {

using Engine::PlayerPrefs;

int32_t DefaultPrefsManager::GetInt(PrefsKey key, int32_t defaultValue) {
    return PlayerPrefs::GetInt(ToString(key), defaultValue);
}

void DefaultPrefsManager::SetInt(PrefsKey key, int32_t value) {
    PlayerPrefs::SetInt(ToString(key), value);
}

float DefaultPrefsManager::GetFloat(PrefsKey key, float defaultValue) {
    return PlayerPrefs::GetFloat(ToString(key), defaultValue);
}

void DefaultPrefsManager::SetFloat(PrefsKey key, float value) {
    PlayerPrefs::SetFloat(ToString(key), value);
}

std::string DefaultPrefsManager::GetString(PrefsKey key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(ToString(key), defaultValue);
}

void DefaultPrefsManager::SetString(PrefsKey key, std::string_view value) {
    PlayerPrefs::SetString(ToString(key), value);
}

bool DefaultPrefsManager::HasKey(PrefsKey key) {
    return PlayerPrefs::HasKey(ToString(key));
}

void DefaultPrefsManager::DeleteKey(PrefsKey key) {
    PlayerPrefs::DeleteKey(ToString(key));
}

// DeleteAll takes no key, so this also removes the values and companion entries that
// EncryptedPrefs keeps in the same PlayerPrefs.
void DefaultPrefsManager::Clear() {
    PlayerPrefs::DeleteAll();
}

}  // namespace AppCore
