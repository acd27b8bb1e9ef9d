#include "framework/time/PauseButton.h"

#include "engine/core/Log.h"
#include "framework/time/TimeManager.h"

namespace AppCore {

void PauseButton::OnPointerClick() {
    if (!TimeManager::Instance) {
        Engine::Debug::LogError("PauseButton: no TimeManager; click ignored");
        return;
    }
    TimeManager::Instance->setIsPaused(_isPaused);
}

}  // namespace AppCore
