/*
 * Keeps the daily reward page in step with the reward. Starting, collecting and opening the panel
 * all end in Refresh, which picks the waiting or the paid view and fills the texts only for the
 * former.
 */
#include "game/ui/DailyRewardController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/score/DailyReward.h"
#include "game/ui/UIButton.h"

namespace Vantora {

namespace {

// Replaces the first "{0}" only: "DAY {0}" with 3 gives "DAY 3". A format without it comes back as
// it stands.
std::string WithNumber(std::string format, int32_t value) {
    const auto at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, std::to_string(value));
    return format;
}

}  // namespace

void DailyRewardController::Start() {
    // The button's own action closes the page after this has paid.
    if (_collectButton)
        _collectButton->OnClick.Subscribe(
            [this](UIButton*) {
                if (_dailyReward) _dailyReward->Collect();
                Refresh();
            },
            this);
    Refresh();
}

void DailyRewardController::OnDestroy() {
    if (_collectButton) _collectButton->OnClick.UnsubscribeOwner(this);
    UIPanel::OnDestroy();
}

void DailyRewardController::SetPanelActive(bool active) {
    // Filled before the base switches the panel, so it does not open on old content.
    if (active) Refresh();
    UIPanel::SetPanelActive(active);
}

void DailyRewardController::Refresh() {
    const bool waiting = _dailyReward && _dailyReward->IsRewardWaiting();
    if (_waiting) _waiting->SetActive(waiting);
    if (_paid) _paid->SetActive(!waiting);
    // Past this point _dailyReward is known to be set, since waiting is false without it.
    if (!waiting) return;
    if (_dayText) _dayText->setText(WithNumber(_dayFormat, _dailyReward->WaitingDay()));
    if (_coinsText) _coinsText->setText(WithNumber(_coinsFormat, _dailyReward->WaitingCoins()));
}

}  // namespace Vantora
