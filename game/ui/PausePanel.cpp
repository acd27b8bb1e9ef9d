/*
 * Pauses game time when the panel is shown and releases it after the hide animation completes, or
 * directly when leaving for the menu. While the settings lie on top, only the group's alpha drops
 * to zero, so the pause itself is untouched.
 */
#include "game/ui/PausePanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/time/TimeManager.h"
#include "game/flow/GameManager.h"

namespace Vantora {

bool PausePanel::Active() {
    Engine::CanvasGroup* group = canvasGroup();
    return group && group->alpha() > 0 && group->blocksRaycasts();
}

void PausePanel::Start() {
    for (const auto& button : {_closeSettingsButton, _closeSettingsButtonLarge, _openSettingsButton})
        if (button) button->onClick.Subscribe([this] { SettingsButtonClicked(); }, this);
}

void PausePanel::SettingsButtonClicked() {
    // Clear while the settings lie over it, back when they close; it keeps blocking meanwhile.
    Engine::CanvasGroup* group = canvasGroup();
    // A non-interactable group ignores the click. Otherwise alpha flips: from 1 to 0, and from 0
    // back to 1.
    if (group && group->interactable()) group->setAlpha(Active() ? 0.0f : 1.0f);
}

void PausePanel::SetPanelActive(bool active) {
    UIPanel::SetPanelActive(active);
    if (active) AppCore::TimeManager::Instance->setIsPaused(true);
}

void PausePanel::HideAnimationCompleted() {
    UIPanel::HideAnimationCompleted();
    AppCore::TimeManager::Instance->setIsPaused(false);
}

void PausePanel::ExitToMenu() {
    SetPanelActive(false, true);
    // Released before the state change, so WaitingInput begins with time running.
    AppCore::TimeManager::Instance->setIsPaused(false);
    GameManager::Instance->SetGameState(GameState::WaitingInput);
}

}  // namespace Vantora
