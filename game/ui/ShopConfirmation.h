/*
 * Declares a dialog that asks before a purchase. BuyProduct takes the purchase as a callback along
 * with the name and price, and the answer arrives through Confirm or Decline, which
 * UIControlBinding calls on a click.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIPanel.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Vantora {

// The shop's "buy this?" dialog over a darkened screen.
class ShopConfirmation final : public UIPanel {
public:
    // Scene data
    Engine::Ref<Engine::Text> _productData;
    // An alpha, hence the range 0 to 1 in Fields.
    float _maxAlpha = 0;
    float _fadeDuration = 0;

    template <typename V>
    void Fields(V& v) {
        v("_productData", _productData);
        v("_maxAlpha", _maxAlpha, 0, 1);
        v("_fadeDuration", _fadeDuration, 0, 10);
        // The base class describes its own scene data after this class's.
        UIPanel::Fields(v);
    }

    void Start() override;

    void BuyProduct(std::function<void()> confirmCallback, const std::string& name, const std::string& price);
    void Confirm();
    void Decline();
    void HideConfirmationPanel();

private:
    void PlayAnimation(bool active, std::function<void()> callback);

    Engine::Tween _tween;
    Engine::Ref<Engine::Image> _imageBG;
    std::function<void()> _confirmCallback;
};

}  // namespace Vantora
