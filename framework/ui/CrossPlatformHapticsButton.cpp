/*
 * Turns a click into haptic feedback; the pointer data plays no part.
 */
#include "framework/ui/CrossPlatformHapticsButton.h"

#include "framework/utilities/CrossPlatformHaptics.h"

namespace AppCore {

void CrossPlatformHapticsButton::OnPointerClick(const Engine::PointerEventData&) {
    CrossPlatformHaptics::Call(_hapticType);
}

}  // namespace AppCore
