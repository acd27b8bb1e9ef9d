#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/platform/Advertising.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class ShareSheet;
class Text;
class UISprites;
}  // namespace Engine

namespace Vantora {

// Draws the local advertising service's house advertisements for this game on a canvas of its
// own: the banner strip at the bottom, the full-screen interstitial and rewarded advertisements
// with a countdown and a skip or close button, and the share toast. Counts real time, so it runs
// while the game is paused for it.
class AdvertisementOverlay final : public Engine::Behaviour, public Engine::AdvertisementPresenter {
public:
    // Scene data
    std::string _font;
    float _countdownSeconds = 0;
    float _lingerSeconds = 0;          // after the countdown, before it closes by itself
    float _unattendedSkipSeconds = 0;  // with the "skip" outcome, when it skips itself
    float _toastSeconds = 0;
    std::string _title, _tagline, _note, _bannerText;
    std::string _rewardedCountdown, _interstitialCountdown;  // "{0}": seconds left
    std::string _rewardEarned, _skipText, _closeText, _toastText, _toastFailedText;
    Engine::Color _backdrop, _card, _accent, _textColor, _bannerColor;
    // The share toast: its card and text, and how far below the top it stands (clear of the
    // result page's buttons).
    Engine::Color _toastColor, _toastTextColor;
    float _toastFromTop = 0;
    // Above the pages and their dimmers (the banner and toast are never covered by a page), below
    // the loading screen.
    int32_t _sortingOrder = 0;

    template <typename V>
    void Fields(V& v) {
        v("_font", _font);
        v("_countdownSeconds", _countdownSeconds, 0.1, 60);
        v("_lingerSeconds", _lingerSeconds, 0, 60);
        v("_unattendedSkipSeconds", _unattendedSkipSeconds, 0, 60);
        v("_toastSeconds", _toastSeconds, 0.1, 60);
        v("_title", _title);
        v("_tagline", _tagline);
        v("_note", _note);
        v("_bannerText", _bannerText);
        v("_rewardedCountdown", _rewardedCountdown);
        v("_interstitialCountdown", _interstitialCountdown);
        v("_rewardEarned", _rewardEarned);
        v("_skipText", _skipText);
        v("_closeText", _closeText);
        v("_toastText", _toastText);
        v("_toastFailedText", _toastFailedText);
        v("_backdrop", _backdrop);
        v("_card", _card);
        v("_accent", _accent);
        v("_textColor", _textColor);
        v("_bannerColor", _bannerColor);
        v("_toastColor", _toastColor);
        v("_toastTextColor", _toastTextColor);
        v("_toastFromTop", _toastFromTop, 0, 1920);
        v("_sortingOrder", _sortingOrder, -1000, 1000);
        v.Check(_unattendedSkipSeconds < _countdownSeconds, "_unattendedSkipSeconds",
                "must be below _countdownSeconds: a skip comes before the end");
    }

    AdvertisementOverlay(Engine::AdvertisingService* ads, Engine::ShareSheet* share)
        : _ads(ads), _share(share) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ShowBanner() override;
    void Present(Engine::AdKind kind, Engine::AdOutcome unattended) override;
    void ShowToast(bool shared);

    bool Showing() const { return _showing; }
    float SecondsLeft() const;

private:
    void Build();
    void Skip();
    void Close();
    void End(bool watched);
    void Refresh();

    Engine::AdvertisingService* _ads;
    Engine::ShareSheet* _share;
    std::shared_ptr<Engine::UISprites> _sprites;
    Engine::Ref<Engine::GameObject> _canvas, _panel, _banner, _toast;
    Engine::Ref<Engine::Text> _countdown, _toastLabel;
    Engine::Ref<Engine::Image> _progress;
    Engine::Ref<Engine::Button> _skip, _close;
    bool _showing = false;
    Engine::AdKind _kind = Engine::AdKind::Interstitial;
    Engine::AdOutcome _unattended = Engine::AdOutcome::Complete;
    float _elapsed = 0;
    float _toastLeft = 0;
};

}  // namespace Vantora
