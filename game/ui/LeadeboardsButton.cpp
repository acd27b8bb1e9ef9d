/*
 * Follows the sign-in state of the leaderboards service and dims or frees the button to match. The
 * state is read at Start and on each enable, and the service's event reports it when
 * initialization finishes; these paths all go through SetActive, which records the state and has
 * the base button apply it.
 */
#include "game/ui/LeadeboardsButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/LeaderboardsManager.h"

namespace Vantora {

void LeadeboardsButton::Awake() {
    // Dimming needs a group of its own.
    if (!gameObject()->GetComponent<Engine::CanvasGroup>()) gameObject()->AddComponent<Engine::CanvasGroup>();
    // Runs after the group is added, so the base already finds it on the object.
    UIButton::Awake();
    _engineButton = gameObject()->GetComponent<Engine::Button>();
}

void LeadeboardsButton::Start() {
    // Read directly, so a sign-in finished before the subscription below is not missed.
    if (LeaderboardsManager::Instance.Exists()) SetActive(LeaderboardsManager::IsSignedIn());
    LeaderboardsManager::Instance->OnInitializeFinished().Subscribe(
        [this](bool active) { Initialize(active); }, this);
    if (_engineButton)
        _engineButton->onClick.Subscribe([] { LeaderboardsManager::Instance->OpenLeaderboards(); }, this);
}

void LeadeboardsButton::OnEnable() {
    if (LeaderboardsManager::Instance.Exists()) SetActive(LeaderboardsManager::IsSignedIn());
}

void LeadeboardsButton::OnDestroy() {
    LeaderboardsManager::Instance->OnInitializeFinished().UnsubscribeOwner(this);
    if (_engineButton) _engineButton->onClick.UnsubscribeOwner(this);
}

void LeadeboardsButton::Initialize(bool active) {
    SetActive(active);
}

void LeadeboardsButton::SetActive(bool active) {
    _active = active;
    UIButton::SetActive(active);
}

}  // namespace Vantora
