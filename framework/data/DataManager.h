#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "framework/data/DataContainer.h"
#include "framework/data/DefaultPrefsManager.h"
#include "framework/data/EncryptedPrefs.h"
#include "framework/data/EngineJsonConverter.h"
#include "framework/data/IDataManager.h"
#include "framework/data/NullDataManager.h"
#include "framework/services/ServiceInstance.h"

namespace AppCore {

// The one saved-data service: both stores, their JSON converter and the typed facade. Lives for the
// whole run; a second one destroys its own scene object. Values live only in the persistent store.
class DataManager final : public Engine::Component, public IDataManager {
public:
    static constexpr const char* EncryptedPrefsManagerName = "_dataManager.EncryptedPrefsManager";
    static constexpr const char* DefaultPrefsManagerName = "_dataManager.DefaultPrefsManager";

    static inline ServiceInstance<IDataManager, NullDataManager> Instance;

    // The app loads the secret at start-up (LoadEncryptedPrefsSecret) and hands it in here.
    explicit DataManager(const EncryptedPrefsSecret& secret);

    void Awake() override;

    IJsonConverter& DefaultJsonConverter() { return _defaultJsonConverter; }
    IPrefsManager& EncryptedPrefsManager() override { return _encryptedPrefsManager; }
    IPrefsManager& DefaultPrefsManager() override { return _defaultPrefsManager; }
    AppCore::DataContainer& DataContainer() override { return _dataContainer; }

    // Splits "<Property>_<store>_<type>" (or "<Property>_<type>" for the plain store).
    static bool ParseKeyString(std::string_view keyEnumName, std::string& propertyName, std::string& type,
                               std::string& prefsManagerName);
    // The store of that name, or none for an unknown name.
    IPrefsManager* GetManager(std::string_view prefsManagerName);
    // The store recorded for the key when the service was created, or none.
    IPrefsManager* GetManager(PrefsKey prefsKey) const;
    // The stored value as text, by the type its name gives; `json` is set for record types.
    bool GetKeyValue(PrefsKey prefsKey, std::string& value, bool& json);

private:
    EngineJsonConverter _defaultJsonConverter;
    EncryptedPrefs _encryptedPrefsManager;
    AppCore::DefaultPrefsManager _defaultPrefsManager;
    AppCore::DataContainer _dataContainer;
    std::map<PrefsKey, IPrefsManager*> _keyManagers;
};

}  // namespace AppCore
