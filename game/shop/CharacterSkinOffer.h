#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/flow/IUIButtonListener.h"
#include "game/player/Character.h"
#include "game/player/ICharacterSkinSelected.h"

namespace Engine {
class ParticleSystem;
}

namespace Vantora {

class IShopConfirmation;

// What the shop sells of one character: its price and level, and the preview, buy and equip
// operations behind the character's shop item. The item's page shows this state and forwards its
// clicks here.
class CharacterSkinOffer final : public Engine::Behaviour,
                                 public IUIButtonListener,
                                 public ICharacterSkinSelected {
public:
    // Scene data
    Vantora::Character _character{};
    std::string _productTitle;
    float _minCharacterLevel = 0;
    float _characterPriceCoins = 0;
    // Sent when the skin is previewed or put on. The burst played when it is put on comes with the
    // page, if any.
    UIButtonType _uiButtonType = UIButtonType::SelectCharacterSkin;
    Engine::Ref<Engine::ParticleSystem> _particleSystem;

    template <typename V>
    void Fields(V& v) {
        v("_character", _character);
        v("_productTitle", _productTitle);
        v.Check(!_productTitle.empty(), "_productTitle", "must not be empty");
        v("_minCharacterLevel", _minCharacterLevel, 1, 10000);
        v("_characterPriceCoins", _characterPriceCoins, 0, 1e7);
    }

    Vantora::Character Character() const { return _character; }
    bool Unlocked() const { return _unlocked; }
    // Enough coins and a high enough level: the buy button may be pressed.
    bool CanBuy() const { return _canBuy; }
    // "Level: 3 / 5", and how far the bar towards the level is filled.
    const std::string& CharacterProgressText() const { return _characterProgressText; }
    float CharacterProgress() const { return _characterProgress; }
    bool Worn() const;

    void Start() override;

    void UpdateItem() override;
    void TrackUIButtonAction(UIButtonType uiButtonType) override;

    // Refreshes what the item shows from the saved data, the level and the balance.
    void Initialize();
    // The item itself was clicked.
    void Preview();
    void PurchaseForInGameCurrency(IShopConfirmation& confirmation);
    void PurchaseForInGameCurrencyCompleted(bool success, IShopConfirmation& confirmation);
    void SelectSkin();

private:
    bool _unlocked = false;
    bool _canBuy = false;
    std::string _characterProgressText;
    float _characterProgress = 0;
};

}  // namespace Vantora
