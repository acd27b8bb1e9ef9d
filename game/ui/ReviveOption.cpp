/*
 * Offers to continue after a loss, for coins or for a rewarded ad, until one revive has been used.
 * The Lose state decides which buttons appear, and a click goes through Revive to the coin payment
 * or to the ad, whose outcome comes back through the ad-closed event. Both paths raise
 * _reviveCount before they send the Revive action, and WaitingInput sets it back to 0.
 */
#include "game/ui/ReviveOption.h"

#include "engine/scene/GameObject.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/score/ScoreManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/ui/NumberFormat.h"

namespace Vantora {

namespace {

void SetPreferredWidth(UIButton* button, float width) {
    auto* element = button->gameObject()->GetComponent<Engine::LayoutElement>();
    // Added on first need; later calls find and reuse it.
    if (!element) element = button->gameObject()->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = width;
}

}  // namespace

void ReviveOption::OnAwakeHandler() {
    // Without a group of its own the base would switch the object off, and with it the state it hears.
    if (!gameObject()->GetComponent<Engine::CanvasGroup>()) gameObject()->AddComponent<Engine::CanvasGroup>();
}

void ReviveOption::Start() {
    if (_priceText) _priceText->setText(FormatWhole(_revivePrice));
    // The handlers capture a raw this, so they must be gone before the object is. The owner passed
    // along is what OnDestroyHandler unsubscribes by.
    AdvertisementManager::Instance->OnRewardedAdClosed().Subscribe(
        [this](bool success, RewardType type) { ReviveForRewarded(success, type); }, this);
    for (ReviveButton& record : _reviveButtons)
        if (UIButton* button = record.UIButton.get())
            button->OnClick.Subscribe([this](UIButton* clicked) { Revive(clicked); }, this);
}

void ReviveOption::OnDestroyHandler() {
    AdvertisementManager::Instance->OnRewardedAdClosed().UnsubscribeOwner(this);
    for (ReviveButton& record : _reviveButtons)
        if (UIButton* button = record.UIButton.get()) button->OnClick.UnsubscribeOwner(this);
}

void ReviveOption::SetGameState(GameState gameState) {
    if (gameState == GameState::WaitingInput) {
        _reviveCount = 0;
        return;
    }
    if (gameState != GameState::Lose) return;
    // A second loss after a revive, or a loss in portal space, closes the offer without looking at
    // the buttons.
    if (_reviveCount != 0 || GameManager::Instance->CurrentPlayerSpace() == PlayerSpace::Portal) {
        ShowAnimation(false, false);
        return;
    }
    int available = 0;
    for (ReviveButton& record : _reviveButtons) {
        UIButton* button = record.UIButton.get();
        if (!button) continue;
        // A balance equal to the price is enough: at a price of 100, 100 coins keep the button and
        // 99 hide it. The other kind depends only on an ad being ready.
        bool ok = record.ReviveButtonType == Vantora::ReviveButtonType::ReviveCoins
                      ? _revivePrice <= ScoreManager::Instance->PlayerScore()
                      : AdvertisementManager::Instance->IsRewardedAdReady();
        button->gameObject()->SetActive(ok);
        if (ok) ++available;
    }
    ShowAnimation(available > 0, false);
    // A lone button gets its full width. With too few coins but an ad ready, available is 1 and
    // MaxWidth applies; with both on offer each gets MinWidth.
    for (ReviveButton& record : _reviveButtons)
        if (UIButton* button = record.UIButton.get())
            SetPreferredWidth(button, available == 1 ? record.MaxWidth : record.MinWidth);
}

void ReviveOption::Revive(UIButton* uiButton) {
    for (ReviveButton& record : _reviveButtons) {
        // The click hands over only the button, so its record is looked up to learn the kind. A
        // button without a record does nothing.
        if (record.UIButton.get() != uiButton) continue;
        if (record.ReviveButtonType == Vantora::ReviveButtonType::ReviveCoins)
            ReviveForCoins();
        else
            AdvertisementManager::Instance->ShowRewardedAd(RewardType::Revive);
        return;
    }
}

void ReviveOption::ReviveForCoins() {
    // The offer closes first, even when the balance check below then refuses the payment.
    ShowAnimation(false, false);
    // The balance may have changed since the offer was made.
    if (ScoreManager::Instance->PlayerScore() < _revivePrice) return;
    // Counted first: the revive broadcast below must not find the offer still open.
    ++_reviveCount;
    // Lives until the method returns, so the payment and the revive action both fall inside the
    // batch.
    Engine::PrefsBatch batch;
    ScoreManager::Instance->SubstractFromPlayerScore(_revivePrice);
    GameManager::Instance->TrackUIButtonAction(UIButtonType::Revive);
}

void ReviveOption::ReviveForRewarded(bool success, RewardType rewardedType) {
    // The event also reports ads watched for other rewards, so the type is checked before anything
    // is granted.
    if (rewardedType == RewardType::Revive) {
        ShowAnimation(false, false);
        // An ad that did not succeed closes the offer but leaves the count as it was.
        if (!success) return;
        ++_reviveCount;
        GameManager::Instance->TrackUIButtonAction(UIButtonType::Revive);
        return;
    }
    // Interactable keeps an ad for another reward from reopening an offer that is already closed.
    ShowAnimation(AdvertisementManager::Instance->IsRewardedAdReady() && Interactable(), false);
}

void ReviveOption::ShowAnimation(bool show, bool immediate) {
    UIElement::ShowAnimation(show, immediate);
}

bool ReviveOption::Visible() const {
    auto* group = gameObject()->GetComponent<Engine::CanvasGroup>();
    return group && group->alpha() > 0 && group->interactable();
}

// Unlike Visible, this ignores alpha, so a group that is still fully transparent can pass.
bool ReviveOption::Interactable() const {
    auto* group = gameObject()->GetComponent<Engine::CanvasGroup>();
    return group && group->interactable();
}

}  // namespace Vantora
