#include "game/ui/CharacterSkinButton.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/score/PlayerData.h"
#include "game/shop/CharacterSkinOffer.h"
#include "game/ui/PanelRaycastBlocker.h"
#include "game/ui/ShopConfirmation.h"
#include "game/ui/UIButton.h"

namespace Vantora {

void CharacterSkinButton::Start() {
    Initialize();
    UpdateItemView();
    _initialized = true;
    if (_equipButtonGO)
        if (auto* equip = _equipButtonGO->GetComponent<UIButton>())
            equip->OnClick.Subscribe([this](UIButton*) { _offer->SelectSkin(); }, this);
    if (_coinsPurchaseButton)
        _coinsPurchaseButton->OnClick.Subscribe(
            [this](UIButton*) { _offer->PurchaseForInGameCurrency(*this); }, this);
}

// The panel is switched off while the page is hidden, so the item catches up with a theme pushed
// meanwhile (night mode set in the settings) as well as with the saved data.
void CharacterSkinButton::OnEnable() {
    UIThemeElement::OnEnable();
    if (!_initialized) return;
    Initialize();
    UpdateItemView();
}

// The shop's panel is switched off when the page is left: the model shows the worn skin again on the
// way to the menu, so the next visit previews from it.
void CharacterSkinButton::OnDisable() {
    PlayerData::setCurrentPreviewCharacter(PlayerData::CurrentCharacter());
}

void CharacterSkinButton::OnDestroy() {
    if (_equipButtonGO)
        if (auto* equip = _equipButtonGO->GetComponent<UIButton>()) equip->OnClick.UnsubscribeOwner(this);
    if (_coinsPurchaseButton) _coinsPurchaseButton->OnClick.UnsubscribeOwner(this);
}

void CharacterSkinButton::SetThemeData(const ColorScheme::ThemeData& themeData) {
    UIThemeElement::SetThemeData(themeData);
    if (_offer) UpdateItemView();
}

void CharacterSkinButton::UpdateItem() {
    Initialize();
    UpdateItemView();
}

void CharacterSkinButton::OnPointerClick(const Engine::PointerEventData&) {
    _offer->Preview();
}

void CharacterSkinButton::TrackUIButtonAction(UIButtonType uiButtonType) {
    // Leaving the shop puts the worn skin back on the model, so the next visit previews from it.
    if (uiButtonType == UIButtonType::MainMenu)
        PlayerData::setCurrentPreviewCharacter(PlayerData::CurrentCharacter());
    if (uiButtonType != UIButtonType::Shop) return;
    // The preview is not saved: after a restart it must start from the worn skin too, or that skin's
    // item could not be previewed.
    PlayerData::setCurrentPreviewCharacter(PlayerData::CurrentCharacter());
    Initialize();
    UpdateItemView();
}

void CharacterSkinButton::ShowBlocker() {
    PanelRaycastBlocker::Instance->Show(false);
}

void CharacterSkinButton::HideBlocker() {
    PanelRaycastBlocker::Instance->Hide();
}

void CharacterSkinButton::BuyProduct(std::function<void()> confirm, const std::string& productTitle,
                                     const std::string& priceText) {
    if (_shopConfirmation) _shopConfirmation->BuyProduct(std::move(confirm), productTitle, priceText);
}

// The offer reads the saved data, the level and the balance; the item shows what it found.
void CharacterSkinButton::Initialize() {
    CharacterSkinOffer& offer = *_offer;
    offer.Initialize();
    const bool unlocked = offer.Unlocked();
    if (_buttonsContainerGO) _buttonsContainerGO->SetActive(!unlocked);
    if (_equipButtonGO) _equipButtonGO->SetActive(unlocked);
    if (_titleText) _titleText->setText(offer._productTitle);
    if (_priceText) _priceText->setText(std::to_string(std::lround(offer._characterPriceCoins)));
    if (unlocked) return;
    if (_coinsPurchaseButton) _coinsPurchaseButton->SetActive(offer.CanBuy());
    // Once the level gate is passed only the price is left to reach: the bar and its text go.
    const bool gated = offer.CharacterProgress() < 1;
    if (_characterProgressText) {
        _characterProgressText->setText(offer.CharacterProgressText());
        _characterProgressText->gameObject()->SetActive(gated);
    }
    if (_imageCharacterProgress) {
        _imageCharacterProgress->setFillAmount(offer.CharacterProgress());
        Engine::Transform* bar = _imageCharacterProgress->transform()->parent();
        (bar ? bar->gameObject() : _imageCharacterProgress->gameObject())->SetActive(gated);
    }
}

void CharacterSkinButton::UpdateItemView() {
    const bool worn = _offer->Worn();
    if (_equipLabel) _equipLabel->setText(worn ? _wornText : _equipText);
    if (_borderImage) {
        Engine::Color c = _borderImage->color();
        c.a = worn ? 0.3f : 0.1f;
        _borderImage->setColor(c);
    }
    if (_indicatorImage)
        _indicatorImage->setColor(worn                 ? _activeIndicatorColor
                                  : _offer->Unlocked() ? _disabledIndicatorColor
                                                       : _lockedIndicatorColor);
}

}  // namespace Vantora
