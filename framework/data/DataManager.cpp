#include "framework/data/DataManager.h"

#include <algorithm>
#include <charconv>

#include "engine/storage/PrefsStore.h"
#include "framework/logging/Log.h"

namespace AppCore {

namespace {

std::string FloatText(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

// The coin balance is kept as a float under a name that says int.
bool StoredAsFloat(PrefsKey key) {
    const Engine::PrefsStore* store = Engine::PrefsStore::Current();
    if (!store) return false;
    const auto value = store->Find(ToString(key));
    return value && std::holds_alternative<float>(*value);
}

}  // namespace

// The stores are made here rather than in Awake so that the key table records this service's own
// stores, and so that the encrypted one always has the secret.
DataManager::DataManager(const EncryptedPrefsSecret& secret)
    : _encryptedPrefsManager(_defaultJsonConverter, secret),
      _defaultPrefsManager(_defaultJsonConverter),
      _dataContainer(*this) {}

void DataManager::Awake() {
    if (!Instance.Claim(*this, DuplicateRemoval::SceneObjectAtFrameEnd)) return;

    for (PrefsKey key : AllPrefsKeys) {
        std::string propertyName, type, prefsManagerName;
        if (!ParseKeyString(ToString(key), propertyName, type, prefsManagerName)) {
            Log::Error(std::string("Failed to parse key ") + ToString(key) + "!");
            continue;
        }
        IPrefsManager* manager = GetManager(prefsManagerName);
        if (!manager) {
            Log::Error("Key's manager not found!");
            continue;
        }
        _keyManagers[key] = manager;
    }
}

bool DataManager::ParseKeyString(std::string_view keyEnumName, std::string& propertyName, std::string& type,
                                 std::string& prefsManagerName) {
    propertyName.clear();
    type.clear();
    prefsManagerName.clear();

    const size_t first = keyEnumName.find('_');
    const size_t last = keyEnumName.rfind('_');
    if (first == std::string_view::npos || last == keyEnumName.size() - 1) return false;
    const size_t underscores = static_cast<size_t>(std::count(keyEnumName.begin(), keyEnumName.end(), '_'));
    if (underscores > 2) return false;

    bool encrypted = false;
    if (underscores == 2) {
        const char storeLetter = keyEnumName[first + 1];
        encrypted = storeLetter == 'e' || storeLetter == 'E';
    }
    propertyName = keyEnumName.substr(0, first);
    type = keyEnumName.substr(last + 1);
    prefsManagerName = encrypted ? EncryptedPrefsManagerName : DefaultPrefsManagerName;
    return true;
}

IPrefsManager* DataManager::GetManager(std::string_view prefsManagerName) {
    if (prefsManagerName == EncryptedPrefsManagerName) return &_encryptedPrefsManager;
    if (prefsManagerName == DefaultPrefsManagerName) return &_defaultPrefsManager;
    return nullptr;
}

IPrefsManager* DataManager::GetManager(PrefsKey prefsKey) const {
    const auto it = _keyManagers.find(prefsKey);
    return it == _keyManagers.end() ? nullptr : it->second;
}

bool DataManager::GetKeyValue(PrefsKey prefsKey, std::string& value, bool& json) {
    value.clear();
    json = false;
    std::string propertyName, type, prefsManagerName;
    if (!ParseKeyString(ToString(prefsKey), propertyName, type, prefsManagerName)) return false;
    IPrefsManager* manager = GetManager(prefsManagerName);
    if (!manager) return false;

    const bool isInt = type == "int" || type == "Int";
    // Answer what is stored, so the coin balance does not read as 0 for want of an int.
    const bool isFloat = type == "float" || type == "Float" || (isInt && StoredAsFloat(prefsKey));
    if (isFloat) {
        value = FloatText(manager->GetFloat(prefsKey, 0.0f));
    } else if (isInt) {
        value = std::to_string(manager->GetInt(prefsKey, 0));
    } else if (type == "bool" || type == "Bool") {
        value = manager->GetInt(prefsKey, 0) == 1 ? "true" : "false";
    } else {
        // Strings are answered as stored; any other type is a record kept as its JSON text.
        json = type != "string" && type != "String";
        value = manager->GetString(prefsKey, {});
    }
    return true;
}

}  // namespace AppCore
