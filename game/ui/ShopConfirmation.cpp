/*
 * Runs the purchase dialog: BuyProduct stores the confirm action, fills in the text and opens the
 * panel, then Confirm or Decline closes it. Each opening or closing fades the background image to
 * match.
 */
#include "game/ui/ShopConfirmation.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/ui/PanelRaycastBlocker.h"

namespace Vantora {

void ShopConfirmation::Start() {
    _imageBG.Reset(gameObject()->GetComponent<Engine::Image>());
}

void ShopConfirmation::PlayAnimation(bool active, std::function<void()> callback) {
    // Looked up again here because a fade may be asked for before Start has run.
    if (!_imageBG) _imageBG.Reset(gameObject()->GetComponent<Engine::Image>());
    _tween.Kill();
    if (!_imageBG) return;
    Engine::Color c = _imageBG->color();
    // Each fade starts from its opposite end: opening goes from 0 to _maxAlpha, closing from
    // _maxAlpha to 0.
    c.a = active ? 0 : _maxAlpha;
    _imageBG->setColor(c);
    _tween = Engine::UITweens::Fade(_imageBG.get(), active ? _maxAlpha : 0.0f, _fadeDuration)
                 .SetUpdate(true)
                 .OnComplete([callback = std::move(callback)] {
                     if (callback) callback();
                 });
}

void ShopConfirmation::BuyProduct(std::function<void()> confirmCallback, const std::string& name,
                                  const std::string& price) {
    _confirmCallback = std::move(confirmCallback);
    if (_productData) _productData->setText(name + "\n" + price);
    SetActive(true);
    PlayAnimation(true, nullptr);
}

void ShopConfirmation::Confirm() {
    // Runs while the dialog is still open.
    if (_confirmCallback) _confirmCallback();
    SetActive(false);
    PlayAnimation(false, nullptr);
}

void ShopConfirmation::HideConfirmationPanel() {
    SetActive(false);
    PlayAnimation(false, nullptr);
}

void ShopConfirmation::Decline() {
    HideConfirmationPanel();
    // Only declining lowers the blocker here; Confirm leaves it as it is.
    PanelRaycastBlocker::Instance->Hide();
}

}  // namespace Vantora
