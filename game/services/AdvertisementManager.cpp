/*
 * Stands between the game and the platform's advertising service, pausing the game while a
 * full-screen ad runs. Show requests check that an ad is ready, pause and hand over to the
 * service; the service's events come back through handlers that lift the pause. For rewarded ads
 * the requested reward type is held from the request until the close, then passed to listeners
 * with the outcome. A missing service is tolerated: nothing is ready and no banner is shown.
 */
#include "game/services/AdvertisementManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Advertising.h"
#include "framework/time/TimeManager.h"

namespace Vantora {

namespace {

void Say(const std::string& text) {
    Engine::Debug::Log("Vantora: " + text);
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void SetPaused(bool paused) {
    AppCore::TimeManager::Instance->setIsPaused(paused);
}

}  // namespace

void AdvertisementManager::Awake() {
    // OnEnable and Start test this result, so an instance whose claim failed neither subscribes
    // nor shows a banner.
    _claimed = Instance.Claim(*this, AppCore::DuplicateRemoval::Component);
}

void AdvertisementManager::OnEnable() {
    if (!_claimed || !_service) return;
    _service->OnRewardedCompleted.Subscribe([this] { RewardedAdCompleted(); }, this);
    _service->OnRewardedSkipped.Subscribe([this] { RewardedAdSkipped(); }, this);
    _service->OnInterstitialCompleted.Subscribe([this] { InterstitialAdCompleted(); }, this);
}

void AdvertisementManager::OnDisable() {
    if (!_service) return;
    // Takes away the handlers that capture this object, so the service cannot call them while it
    // is disabled.
    _service->OnRewardedCompleted.UnsubscribeOwner(this);
    _service->OnRewardedSkipped.UnsubscribeOwner(this);
    _service->OnInterstitialCompleted.UnsubscribeOwner(this);
}

void AdvertisementManager::Start() {
    if (_claimed) ShowBannerAd();
}

bool AdvertisementManager::IsInterstitialAdReady() const {
    bool ready = _service && _service->IsInterstitialReady();
    Say(std::string("IsInterstitialAdReady = ") + TrueFalse(ready));
    return ready;
}

bool AdvertisementManager::IsRewardedAdReady() const {
    bool ready = _service && _service->IsRewardedReady();
    Say(std::string("IsRewardedAdReady = ") + TrueFalse(ready));
    return ready;
}

void AdvertisementManager::ShowBannerAd() {
    Say("Banner ad shown");
    if (_service) _service->ShowBanner();
}

void AdvertisementManager::ShowInterstitialAd() {
    Say("Attempt to show interstitial ad");
    // With a step of 2, the first two calls only count up; the third passes and resets the
    // counter.
    if (_currentInterstitialStep < _interstitialStep) {
        ++_currentInterstitialStep;
        return;
    }
    _currentInterstitialStep = 0;
    Say("Attempt to show interstitial ad = passed counter check");
    // None ready: the counter stays at 0, so the next try is again a full step away.
    if (!IsInterstitialAdReady()) return;
    // Pausing comes before showing, so a completion raised from inside the call still leaves the
    // game unpaused. The ready check above has also ruled out a null service.
    SetPaused(true);
    _service->ShowInterstitial();
}

void AdvertisementManager::ShowRewardedAd(RewardType rewardedType) {
    Say("Attempt to show rewarded ad");
    // Stored before the readiness check, so a request that finds no ad still replaces the held
    // type.
    _rewardType = rewardedType;
    // Callers check readiness first; without one nothing follows, not even a close.
    if (!IsRewardedAdReady()) return;
    SetPaused(true);
    _service->ShowRewarded();
}

void AdvertisementManager::RewardedAdCompleted() {
    Say("Rewarded ad completed");
    RewardedAdClosed(true);
}

void AdvertisementManager::RewardedAdSkipped() {
    Say("Rewarded ad skipped");
    RewardedAdClosed(false);
}

void AdvertisementManager::RewardedAdClosed(bool success) {
    // The pause is lifted before the listeners run, whether the ad was completed or skipped.
    SetPaused(false);
    // A second completion after the close carries None, which no listener rewards.
    _onRewardedAdClosed.Invoke(success, _rewardType);
    // Cleared after the event, which still needs the type.
    _rewardType = RewardType::None;
}

void AdvertisementManager::InterstitialAdCompleted() {
    SetPaused(false);
    Say("Intestitial ad completed.");
}

}  // namespace Vantora
