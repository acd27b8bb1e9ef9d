#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/score/DailyReward.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIPanel.h"

namespace Vantora {

// The daily reward page's panel: today's streak day and coins with a collect button that pays and
// closes the page, or a note to come back tomorrow once today's reward is paid.
class DailyRewardController final : public UIPanel {
public:
    // Scene data
    Engine::Ref<DailyReward> _dailyReward;
    Engine::Ref<Engine::GameObject> _waiting;  // day, coins and the collect button
    Engine::Ref<Engine::GameObject> _paid;     // the note shown once today is paid
    Engine::Ref<Engine::Text> _dayText;
    Engine::Ref<Engine::Text> _coinsText;
    Engine::Ref<UIButton> _collectButton;
    std::string _dayFormat = "DAY {0}";
    std::string _coinsFormat = "+{0}";

    template <typename V>
    void Fields(V& v) {
        v("_dailyReward", _dailyReward);
        v("_waiting", _waiting);
        v("_paid", _paid);
        v("_dayText", _dayText);
        v("_coinsText", _coinsText);
        v("_collectButton", _collectButton);
        v.Optional("_dayFormat", _dayFormat);
        v.Optional("_coinsFormat", _coinsFormat);
        UIPanel::Fields(v);
    }

    void Start() override;
    void OnDestroy() override;

    // Shows what waits today.
    void Refresh();

protected:
    void SetPanelActive(bool active) override;
};

}  // namespace Vantora
