/*
 * Forwards a click to the registered time manager; without one, the click is ignored.
 */
#include "framework/time/PauseButton.h"

#include "framework/time/TimeManager.h"

namespace AppCore {

void PauseButton::OnPointerClick() {
    TimeManager::Instance->setIsPaused(_isPaused);
}

}  // namespace AppCore
