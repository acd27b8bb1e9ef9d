/*
 * Defines the static Instance pointers of the two managers, both starting as null.
 */
#include "game/services/AdvertisementManager.h"
#include "game/services/AnalyticsManager.h"

namespace Vantora {

IAnalyticsService* AnalyticsManager::Instance = nullptr;
AdvertisementManager* AdvertisementManager::Instance = nullptr;

}  // namespace Vantora
