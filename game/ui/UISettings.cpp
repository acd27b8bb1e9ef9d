/*
 * Rebuilds the settings rows' layouts whenever the element starts, is enabled or is asked to
 * animate, and sets the world's pause.
 */
#include "game/ui/UISettings.h"

#include "engine/ui/LayoutGroup.h"
#include "framework/time/TimeManager.h"
#include "game/flow/GameManager.h"

namespace Vantora {

void UISettings::OnEnable() {
    Initialize();
}

void UISettings::Start() {
    Initialize();
}

void UISettings::ShowAnimation(bool, bool) {
    Initialize();
}

void UISettings::Initialize() {
    for (const auto& group : _layoutGroups)
        if (group) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group.get());
}

void UISettings::SetActiveSettings(bool active) {
    // Applies to closing as well: outside WaitingInput neither call touches the pause.
    if (GameManager::Instance->CurrentGameState() != GameState::WaitingInput) return;
    AppCore::TimeManager::Instance->setIsPaused(active);
}

}  // namespace Vantora
