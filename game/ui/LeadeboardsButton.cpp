#include "game/ui/LeadeboardsButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/LeaderboardsManager.h"

namespace Vantora {

void LeadeboardsButton::Awake() {
    _button = gameObject()->GetComponent<Engine::Button>();
    if (!gameObject()->GetComponent<Engine::CanvasGroup>()) gameObject()->AddComponent<Engine::CanvasGroup>();
}

void LeadeboardsButton::Start() {
    if (LeaderboardsManager::Instance.Exists()) SetActive(LeaderboardsManager::IsSignedIn());
    LeaderboardsManager::Instance->OnInitializeFinished().Subscribe(
        [this](bool active) { Initialize(active); }, this);
    if (_button) _button->onClick.Subscribe([] { LeaderboardsManager::Instance->OpenLeaderboards(); }, this);
}

void LeadeboardsButton::OnEnable() {
    if (LeaderboardsManager::Instance.Exists()) SetActive(LeaderboardsManager::IsSignedIn());
}

void LeadeboardsButton::OnDestroy() {
    LeaderboardsManager::Instance->OnInitializeFinished().UnsubscribeOwner(this);
    if (_button) _button->onClick.UnsubscribeOwner(this);
}

void LeadeboardsButton::Initialize(bool active) {
    SetActive(active);
}

void LeadeboardsButton::SetActive(bool active) {
    _active = active;
    auto* group = gameObject()->GetComponent<Engine::CanvasGroup>();
    group->setAlpha(active ? 1.0f : 0.5f);
    group->setInteractable(active);
}

}  // namespace Vantora
