/*
 * Contains only the out-of-class definition of the haptics interface's static Instance.
 */
#include "framework/utilities/IHapticsService.h"

namespace AppCore {

IHapticsService* IHapticsService::Instance = nullptr;

}  // namespace AppCore
