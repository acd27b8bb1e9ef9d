#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/services/RewardType.h"
#include "game/ui/UIButton.h"

namespace Vantora {

enum class ReviveButtonType : int32_t { ReviveRewarded = 0, ReviveCoins = 1 };
inline constexpr Engine::EnumName<ReviveButtonType> kReviveButtonTypeNames[] = {
    {"ReviveRewarded", ReviveButtonType::ReviveRewarded}, {"ReviveCoins", ReviveButtonType::ReviveCoins}};
inline std::span<const Engine::EnumName<ReviveButtonType>> EnumNames(ReviveButtonType) {
    return kReviveButtonTypeNames;
}

// One way to pay for a revive, and its layout widths.
struct ReviveButton {
    Vantora::ReviveButtonType ReviveButtonType{};
    Engine::Ref<Vantora::UIButton> UIButton;
    float MinWidth = 0;  // when both offers are shown
    float MaxWidth = 0;  // when it is the only one

    template <typename V>
    void Fields(V& v) {
        v("ReviveButtonType", ReviveButtonType);
        v("UIButton", UIButton);
        v("MinWidth", MinWidth, 0, 4000);
        v("MaxWidth", MaxWidth, 0, 4000);
    }
};

// The lose page's offer to go on with the level once: for coins or for a rewarded advertisement.
// Never in the bonus world, never twice in one level. It shows and hides itself through the canvas
// group on its own object (never by deactivating it: it must go on hearing the game state), and
// leaves its logical Shown state alone.
class ReviveOption final : public AppCore::UIElement, public IGameStateTrackable {
public:
    // Scene data
    std::vector<ReviveButton> _reviveButtons;
    float _revivePrice = 0;
    // Where the coins button shows the price, if anywhere.
    Engine::Ref<Engine::Text> _priceText;

    template <typename V>
    void Fields(V& v) {
        v("_reviveButtons", _reviveButtons);
        v("_revivePrice", _revivePrice, 0, 1e6);
        v.Optional("_priceText", _priceText);
        UIElement::Fields(v);
    }

    int32_t Order() const override { return 0; }

    void Start() override;

    void SetGameState(GameState gameState) override;
    void Revive(Vantora::UIButton* uiButton);
    void ReviveForRewarded(bool success, RewardType rewardedType);
    void ReviveForCoins();

    // The offer's own visibility: alpha, interactivity and touch blocking at once.
    void ShowAnimation(bool show, bool immediate) override;
    // Drawn and touchable now.
    bool Visible() const;
    int32_t ReviveCount() const { return _reviveCount; }

protected:
    void OnAwakeHandler() override;
    void OnDestroyHandler() override;

private:
    bool Interactable() const;

    int32_t _reviveCount = 0;
};

}  // namespace Vantora
