#pragma once

namespace Vantora {

// The advertising policy. Until the service is in the scene, Instance is none and requests are skipped.
class AdvertisementManager {
public:
    static AdvertisementManager* Instance;
    virtual ~AdvertisementManager() = default;

    // The policy decides whether an interstitial is actually shown.
    virtual void ShowInterstitialAd() = 0;
};

}  // namespace Vantora
