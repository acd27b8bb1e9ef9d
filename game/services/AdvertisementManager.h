#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "framework/services/ServiceInstance.h"
#include "game/services/RewardType.h"

namespace Engine {
class AdvertisingService;
}

namespace Vantora {

// The advertising policy as the game asks for it.
class IAdvertisementManager {
public:
    virtual ~IAdvertisementManager() = default;
    virtual bool IsInterstitialAdReady() const = 0;
    virtual bool IsRewardedAdReady() const = 0;
    virtual void ShowBannerAd() = 0;
    // The policy decides whether an interstitial is actually shown.
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowRewardedAd(RewardType rewardedType) = 0;
    // (success, the reward asked for): raised once when a rewarded advertisement ends.
    virtual Engine::Event<bool, RewardType>& OnRewardedAdClosed() = 0;
};

// Answers while no advertising is registered: nothing is ready and nothing is shown.
class NullAdvertisementManager final : public IAdvertisementManager {
public:
    bool IsInterstitialAdReady() const override { return false; }
    bool IsRewardedAdReady() const override { return false; }
    void ShowBannerAd() override {}
    void ShowInterstitialAd() override {}
    void ShowRewardedAd(RewardType) override {}
    Engine::Event<bool, RewardType>& OnRewardedAdClosed() override { return _closed; }

private:
    Engine::Event<bool, RewardType> _closed;
};

// Decides when advertisements are shown: the banner from the start, an interstitial on every
// (_interstitialStep + 1)-th restart or next-level request, rewarded advertisements on request.
// The game is paused while one is on the screen.
class AdvertisementManager final : public Engine::Behaviour, public IAdvertisementManager {
public:
    static inline AppCore::ServiceInstance<IAdvertisementManager, NullAdvertisementManager> Instance;

    // Scene data
    int32_t _interstitialStep = 0;

    template <typename V>
    void Fields(V& v) {
        v("_interstitialStep", _interstitialStep, 0, 1000);
    }

    // `service`: the advertising service to drive; none means no advertisement is ever ready.
    explicit AdvertisementManager(Engine::AdvertisingService* service) : _service(service) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool IsInterstitialAdReady() const override;
    bool IsRewardedAdReady() const override;
    void ShowBannerAd() override;
    void ShowInterstitialAd() override;
    void ShowRewardedAd(RewardType rewardedType) override;
    Engine::Event<bool, RewardType>& OnRewardedAdClosed() override { return _onRewardedAdClosed; }

    // The advertising service's completion events.
    void RewardedAdCompleted();
    void RewardedAdSkipped();
    void InterstitialAdCompleted();

    int32_t CurrentInterstitialStep() const { return _currentInterstitialStep; }
    RewardType PendingRewardType() const { return _rewardType; }

private:
    void RewardedAdClosed(bool success);

    Engine::AdvertisingService* _service;
    int32_t _currentInterstitialStep = 0;
    RewardType _rewardType = RewardType::None;
    Engine::Event<bool, RewardType> _onRewardedAdClosed;
    bool _claimed = false;
};

}  // namespace Vantora
