/*
 * Turns a click on the engine button into OnClick and then a UI action for the game manager. The
 * subscription lives from OnEnable to OnDisable, and ActivateButton enters the same path without a
 * click.
 */
#include "game/ui/UIButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameManager.h"
#include "game/presentation/UIThemeElement.h"

namespace Vantora {

void UIButton::Awake() {
    _button.Reset(gameObject()->GetComponent<Engine::Button>());
    _canvasGroup.Reset(gameObject()->GetComponent<Engine::CanvasGroup>());
}

void UIButton::OnEnable() {
    if (!_button) _button.Reset(gameObject()->GetComponent<Engine::Button>());
    if (_button) _listener = _button->onClick.Subscribe([this] { OnClickListener(); }, this);
}

void UIButton::OnDisable() {
    if (_button) _button->onClick.UnsubscribeOwner(this);
}

void UIButton::OnClickListener() {
    // ActivateButton gets here without the subscription, so the enabled state is tested again.
    if (!enabled()) return;
    // Listeners run before the state machine hears of the click.
    OnClick.Invoke(this);
    if (_uiButtonType != UIButtonType::None) GameManager::Instance->TrackUIButtonAction(_uiButtonType);
}

void UIButton::SetActive(bool active) {
    if (!_canvasGroup) _canvasGroup.Reset(gameObject()->GetComponent<Engine::CanvasGroup>());
    if (!_canvasGroup) return;
    _canvasGroup->setInteractable(active);
    _canvasGroup->setBlocksRaycasts(active);
    // A themed disabled look keeps the button whole; otherwise it only dims.
    auto* theme = gameObject()->GetComponent<ColorScheme::UIThemeElement>();
    // Called for both states, so that enabling also clears the disabled look. An inactive button
    // gets alpha 1 with such a look and 0.5 without.
    const bool ownLook = theme && theme->SetDisabled(!active);
    _canvasGroup->setAlpha(active || ownLook ? 1.0f : 0.5f);
}

void UIButton::ActivateButton() {
    OnClickListener();
}

}  // namespace Vantora
