/*
 * Answers each pointer click with the interface tap sound.
 */
#include "game/ui/TapButton.h"

#include "game/audio/AudioController.h"

namespace Vantora {

void TapButton::OnPointerClick(const Engine::PointerEventData&) {
    AudioController::Instance->PlaySound(SoundType::UIButtonTap);
}

}  // namespace Vantora
