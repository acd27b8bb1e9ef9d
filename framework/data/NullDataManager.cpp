/*
 * Logs an error naming the key whenever the null store refuses a write.
 */
#include "framework/data/NullDataManager.h"

#include <string>

#include "engine/core/Log.h"

namespace AppCore {

void NullPrefsManager::RefuseWrite(PrefsKey key) {
    Engine::Debug::LogError(std::string("No saved-data service; ") + ToString(key) + " is not stored");
}

}  // namespace AppCore
