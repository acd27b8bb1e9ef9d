/*
 * Answers a tap by stopping the first source found with the clip, then playing it anew without
 * fade or loop.
 */
#include "framework/audio/AudioButtons.h"

#include "framework/audio/AudioController.h"

namespace AppCore {

void AudioClipButton::OnClick() {
    AudioController::Instance->Stop(_audioClip, 0);
    AudioController::Instance->Play(_audioClip, 0, false);
}

void AudioNameButton::OnClick() {
    AudioController::Instance->Stop(std::string_view(_audioClipName), 0);
    AudioController::Instance->Play(std::string_view(_audioClipName), 0, false);
}

}  // namespace AppCore
