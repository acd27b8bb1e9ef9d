#include "game/ui/UISettings.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/time/TimeManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/UISettingButton.h"

namespace Vantora {

void UISettings::OnEnable() {
    Initialize();
}

void UISettings::Start() {
    Initialize();
}

// A pad may come or go while the page is open: the rows follow, and the layout closes the gap.
void UISettings::Update() {
    const bool available = UISettingButton::VibrationAvailable();
    bool changed = false;
    for (const auto& row : _rumbleRows)
        if (row && row->activeSelf() != available) {
            row->SetActive(available);
            changed = true;
        }
    if (changed) Initialize();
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
