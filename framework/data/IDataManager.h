#pragma once

#include "framework/data/IPrefsManager.h"

namespace AppCore {

class DataContainer;

// The saved-data service as the game sees it.
class IDataManager {
public:
    virtual ~IDataManager() = default;
    virtual IPrefsManager& EncryptedPrefsManager() = 0;
    virtual IPrefsManager& DefaultPrefsManager() = 0;
    virtual AppCore::DataContainer& DataContainer() = 0;
};

}  // namespace AppCore
