/*
 * Claims the log service slot when the component awakes.
 */
#include "framework/logging/LogManager.h"

namespace AppCore {

void LogManager::Awake() {
    Instance.Claim(*this, DuplicateRemoval::SceneObjectAtFrameEnd);
}

}  // namespace AppCore
