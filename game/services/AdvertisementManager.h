#pragma once

#include "framework/services/ServiceInstance.h"

namespace Vantora {

class NullAdvertisementManager;

// The advertising policy.
class AdvertisementManager {
public:
    static inline AppCore::ServiceInstance<AdvertisementManager, NullAdvertisementManager> Instance;
    virtual ~AdvertisementManager() = default;

    // The policy decides whether an interstitial is actually shown.
    virtual void ShowInterstitialAd() = 0;
};

// Answers while no advertising service is registered: no advertisement is shown.
class NullAdvertisementManager final : public AdvertisementManager {
public:
    void ShowInterstitialAd() override {}
};

}  // namespace Vantora
