#pragma once

#include "engine/core/Event.h"

namespace Engine {

// How a shown advertisement ends when nobody touches it.
enum class AdOutcome { Complete, Skip };
enum class AdKind { Interstitial, Rewarded };

struct AdvertisingSettings {
    bool ready = true;  // false: no advertisement is ever ready
    AdOutcome outcome = AdOutcome::Complete;
};

// What puts an advertisement on the screen. It reports the end through AdvertisingService::Finish.
class AdvertisementPresenter {
public:
    virtual void ShowBanner() = 0;
    virtual void Present(AdKind kind, AdOutcome unattended) = 0;

protected:
    ~AdvertisementPresenter() = default;
};

// The local advertising service: our own house advertisements, no network. Readiness and the
// unattended outcome come from the command line and automation. Without a presenter an
// advertisement ends as soon as it is shown, with the set outcome.
class AdvertisingService {
public:
    explicit AdvertisingService(AdvertisingSettings settings = {}) : _settings(settings) {}
    ~AdvertisingService();
    AdvertisingService(const AdvertisingService&) = delete;
    AdvertisingService& operator=(const AdvertisingService&) = delete;

    void Configure(AdvertisingSettings settings) { _settings = settings; }
    const AdvertisingSettings& settings() const { return _settings; }
    void SetPresenter(AdvertisementPresenter* presenter) { _presenter = presenter; }

    // One advertisement at a time: none is ready while another is on the screen.
    bool IsInterstitialReady() const { return _settings.ready && !_showing; }
    bool IsRewardedReady() const { return _settings.ready && !_showing; }
    bool showing() const { return _showing; }

    void ShowBanner();
    // Ignored when not ready.
    void ShowInterstitial();
    void ShowRewarded();
    // The end of the advertisement on the screen: watched to the end, or skipped. Ignored when
    // none is showing.
    void Finish(bool watched);

    Event<> OnInterstitialCompleted;
    Event<> OnRewardedCompleted;
    Event<> OnRewardedSkipped;

    static AdvertisingService* Current();
    static void SetCurrent(AdvertisingService* service);

private:
    void Show(AdKind kind);

    AdvertisingSettings _settings;
    AdvertisementPresenter* _presenter = nullptr;
    bool _showing = false;
    AdKind _kind = AdKind::Interstitial;
};

}  // namespace Engine
