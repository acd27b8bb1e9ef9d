#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/IUIButtonListener.h"
#include "game/player/Character.h"
#include "game/player/ICharacterSkinSelected.h"
#include "game/presentation/UIThemeElement.h"
#include "game/shop/IShopConfirmation.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vantora {

class CharacterSkinOffer;
class ShopConfirmation;
class UIButton;

// One character's item on the shop page: shows its offer locked, owned or worn, previews the skin when
// the item is tapped, and buys or puts it on from its two buttons.
class CharacterSkinButton final : public ColorScheme::UIThemeElement,
                                  public IUIButtonListener,
                                  public ICharacterSkinSelected,
                                  public IShopConfirmation,
                                  public Engine::IPointerClickHandler {
public:
    // Set by the page's builder, one item per character.
    Vantora::Character _character = Vantora::Character::Astronaut;
    Engine::Ref<CharacterSkinOffer> _offer;

    // Scene data
    Engine::Ref<Engine::Image> _borderImage;
    Engine::Ref<Engine::Image> _indicatorImage;
    Engine::Color _activeIndicatorColor{};
    Engine::Color _disabledIndicatorColor{};
    Engine::Color _lockedIndicatorColor{};
    Engine::Ref<Engine::GameObject> _buttonsContainerGO;
    Engine::Ref<Engine::GameObject> _equipButtonGO;
    Engine::Ref<UIButton> _coinsPurchaseButton;
    Engine::Ref<Engine::Image> _imageCharacterProgress;
    Engine::Ref<Engine::Text> _characterProgressText;
    Engine::Ref<Engine::Text> _titleText;
    Engine::Ref<Engine::Text> _priceText;
    Engine::Ref<ShopConfirmation> _shopConfirmation;
    // The equip button's label: what it offers on an owned skin, and what it says on the worn one.
    Engine::Ref<Engine::Text> _equipLabel;
    std::string _equipText;
    std::string _wornText;

    template <typename V>
    void Fields(V& v) {
        UIThemeElement::Fields(v);
        v("_borderImage", _borderImage);
        v("_indicatorImage", _indicatorImage);
        v("_activeIndicatorColor", _activeIndicatorColor);
        v("_disabledIndicatorColor", _disabledIndicatorColor);
        v("_lockedIndicatorColor", _lockedIndicatorColor);
        v("_buttonsContainerGO", _buttonsContainerGO);
        v("_equipButtonGO", _equipButtonGO);
        v("_coinsPurchaseButton", _coinsPurchaseButton);
        v("_imageCharacterProgress", _imageCharacterProgress);
        v("_characterProgressText", _characterProgressText);
        v("_titleText", _titleText);
        v("_priceText", _priceText);
        v("_shopConfirmation", _shopConfirmation);
        v("_equipLabel", _equipLabel);
        v("_equipText", _equipText);
        v("_wornText", _wornText);
    }

    Vantora::Character Character() const { return _character; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateItem() override;
    void OnPointerClick(const Engine::PointerEventData& event) override;
    void TrackUIButtonAction(UIButtonType uiButtonType) override;

    void ShowBlocker() override;
    void HideBlocker() override;
    void BuyProduct(std::function<void()> confirm, const std::string& productTitle,
                    const std::string& priceText) override;

protected:
    // The theme colours the border too; the worn mark in its alpha stays.
    void SetThemeData(const ColorScheme::ThemeData& themeData) override;

private:
    void Initialize();
    void UpdateItemView();

    bool _initialized = false;
};

}  // namespace Vantora
