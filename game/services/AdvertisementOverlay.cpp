/*
 * Builds a canvas holding a banner strip, a full-screen advertisement panel and a share toast, and
 * runs the panel and toast on unscaled time. Awake creates the widgets once and then registers the
 * object as presenter; afterwards they are only shown, hidden and refreshed. Present starts an
 * advertisement, Update advances it, and a button press or a time limit leads to End, which hides
 * the panel and reports to the service whether it was watched. The button states, the countdown
 * text and the progress bar all follow from the elapsed time and the kind of advertisement. The
 * toast has its own timer and runs independently of the panel.
 */
#include "game/services/AdvertisementOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/ShareSheet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Vantora {

namespace {

using Engine::Vector2;

// Equal anchors make the size absolute, while anchors set apart stretch the box with its parent
// and the size is added to that span. The banner's anchors {0, 0} to {1, 0} with size {0, 140}
// therefore give full width and a height of 140.
Engine::GameObject* Box(Engine::GameObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    auto* go = Engine::GameObject::Create(name, parent->transform());
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->setAnchors(anchorMin, anchorMax);
    rect->setPivot(pivot);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return go;
}

Engine::Image* Fill(Engine::GameObject* go, Engine::Color color, std::shared_ptr<Engine::Sprite> sprite = {},
                    float corner = 0) {
    auto* image = go->AddComponent<Engine::Image>();
    image->setColor(color);
    image->setSprite(std::move(sprite));
    image->setCornerRadius(corner);
    return image;
}

// Replaces only the first "{0}"; a pattern without one comes back unchanged. "Ends in {0}" with 5
// becomes "Ends in 5".
std::string WithSeconds(const std::string& pattern, int seconds) {
    std::string text = pattern;
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
}

}  // namespace

// The widgets must exist before the presenter is registered, because Present uses the canvas,
// panel and buttons without checking them.
void AdvertisementOverlay::Awake() {
    Build();
    if (_ads) _ads->SetPresenter(this);
    if (_share)
        _share->OnShared.Subscribe(
            [this](Engine::ShareResult r) { ShowToast(r == Engine::ShareResult::Completed); }, this);
}

// Withdraws both registrations made in Awake, since the service and the share sheet would
// otherwise still refer to this object after it is gone.
void AdvertisementOverlay::OnDestroy() {
    if (_ads) _ads->SetPresenter(nullptr);
    if (_share) _share->OnShared.UnsubscribeOwner(this);
}

void AdvertisementOverlay::Build() {
    _sprites = Engine::UISprites::Bake();
    std::shared_ptr<Engine::Font> font = Engine::Font::Load(_font);
    if (!font)
        Engine::Debug::LogWarning("Advertising: font " + _font + " not found; the overlay shows no text");
    auto panelSprite = _sprites->Get(Engine::SpriteShape::RoundedPanel);

    auto label = [&](Engine::GameObject* parent, const char* name, const std::string& text, float size,
                     Vector2 position, Vector2 box, Engine::Color color) {
        auto* t = Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box)->AddComponent<Engine::Text>();
        t->setFont(font);
        t->setText(text);
        t->setFontSize(size);
        t->setColor(color);
        t->setAlignment(Engine::TextAnchor::MiddleCenter);
        t->setWrap(true);
        return t;
    };
    auto button = [&](Engine::GameObject* parent, const char* name, const std::string& text, Vector2 position,
                      Engine::Color fill, Engine::Color ink) {
        auto* go = Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {360, 130});
        Fill(go, fill, panelSprite, 60);
        auto* b = go->AddComponent<Engine::Button>();
        label(go, "Label", text, 52, {0, 0}, {340, 120}, ink);
        return b;
    };

    auto* canvas = Engine::GameObject::Create("PlatformCanvas", transform());
    canvas->AddComponent<Engine::Canvas>()->setSortingOrder(_sortingOrder);
    canvas->AddComponent<Engine::RectTransform>()->Stretch();
    _canvas = canvas;

    // The banner: a quiet strip at the bottom that takes no touches, so steering works over it too.
    auto* banner = Box(canvas, "Banner", {0, 0}, {1, 0}, {0, 0}, {0, 140}, {0.5f, 0});
    Fill(banner, _bannerColor)->setRaycastTarget(false);
    label(banner, "BannerText", _bannerText, 42, {40, 0}, {900, 120}, _textColor);
    auto* tag = Box(banner, "AdTag", {0, 0.5f}, {0, 0.5f}, {30, 0}, {90, 56}, {0, 0.5f});
    Fill(tag, _accent, panelSprite, 14)->setRaycastTarget(false);
    label(tag, "AdTagText", "AD", 34, {0, 0}, {90, 56}, _card);
    // Hidden until ShowBanner; the panel and the toast likewise start inactive and wait for their
    // own calls.
    banner->SetActive(false);
    _banner = banner;

    // The full-screen advertisement: the backdrop takes every touch while it shows.
    auto* panel = Box(canvas, "AdvertisementOverlay", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(panel, _backdrop);
    auto* card = Box(panel, "AdCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {920, 1320});
    Fill(card, _card, panelSprite, 48);
    auto* hero = Box(card, "AdHero", {0.5f, 1}, {0.5f, 1}, {0, -30}, {860, 520}, {0.5f, 1});
    Fill(hero, _accent, panelSprite, 36);
    auto* coin = Box(hero, "AdCoin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {220, 220});
    Fill(coin, _card, _sprites->Get(Engine::SpriteShape::Trophy));
    label(hero, "AdTitle", _title, 120, {0, -150}, {840, 150}, _card);
    auto* cardTag = Box(card, "AdCardTag", {0, 1}, {0, 1}, {50, -50}, {90, 56}, {0, 1});
    Fill(cardTag, _card, panelSprite, 14);
    label(cardTag, "AdCardTagText", "AD", 34, {0, 0}, {90, 56}, _accent);
    label(card, "AdTagline", _tagline, 58, {0, -40}, {820, 180}, _textColor);
    label(card, "AdNote", _note, 40, {0, -190}, {820, 110}, _textColor * Engine::Color{1, 1, 1, 0.7f});
    auto* track = Box(card, "AdProgressTrack", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {760, 24});
    Fill(track, _textColor * Engine::Color{1, 1, 1, 0.15f}, panelSprite, 12);
    auto* bar = Box(track, "AdProgress", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    _progress = Fill(bar, _accent, panelSprite, 12);
    // The bar keeps the full size of its track and reveals a share of itself from the fill amount,
    // so Refresh never has to resize it.
    _progress->setType(Engine::ImageType::Filled);
    _progress->setFillMethod(Engine::FillMethod::Horizontal);
    _countdown = label(card, "AdCountdown", "", 46, {0, -370}, {820, 80}, _textColor);
    // Both buttons are 360 wide, so centres at -200 and 200 leave a gap of 40 between them.
    _skip = button(card, "AdSkipButton", _skipText, {-200, -530}, _textColor * Engine::Color{1, 1, 1, 0.12f},
                   _textColor);
    _close = button(card, "AdCloseButton", _closeText, {200, -530}, _accent, _card);
    _skip->onClick.Subscribe([this] { Skip(); }, this);
    _close->onClick.Subscribe([this] { Close(); }, this);
    panel->SetActive(false);
    _panel = panel;

    // Anchored to the top edge with a centred pivot, so a _toastFromTop of 300 puts the toast's
    // middle 300 below the top.
    auto* toast = Box(canvas, "Toast", {0.5f, 1}, {0.5f, 1}, {0, -_toastFromTop}, {860, 130});
    Fill(toast, _toastColor, panelSprite, 50)->setRaycastTarget(false);
    _toastLabel = label(toast, "ToastText", "", 44, {0, 0}, {820, 120}, _toastTextColor);
    toast->SetActive(false);
    _toast = toast;
}

void AdvertisementOverlay::ShowBanner() {
    if (_banner) _banner->SetActive(true);
}

void AdvertisementOverlay::Present(Engine::AdKind kind, Engine::AdOutcome unattended) {
    _kind = kind;
    _unattended = unattended;
    _elapsed = 0;
    _showing = true;
    // Joining the screen again puts this canvas above every other.
    _canvas->SetActive(false);
    _canvas->SetActive(true);
    _panel->SetActive(true);
    // Alone under an interstitial, the close button sits in the middle; beside Skip, on the right.
    _close->gameObject()->GetComponent<Engine::RectTransform>()->setAnchoredPosition(
        {kind == Engine::AdKind::Rewarded ? 200.0f : 0.0f, -530});
    // Fills in the text, bar and buttons at once, so the panel doesn't show the previous
    // advertisement's final state until the next Update.
    Refresh();
}

float AdvertisementOverlay::SecondsLeft() const {
    return std::max(0.0f, _countdownSeconds - _elapsed);
}

void AdvertisementOverlay::Update() {
    const float dt = Engine::Time::unscaledDeltaTime();
    // Handled before the early return below, so a toast also expires while no advertisement is
    // showing.
    if (_toastLeft > 0) {
        _toastLeft -= dt;
        if (_toastLeft <= 0 && _toast) _toast->SetActive(false);
    }
    if (!_showing) return;
    _elapsed += dt;
    // Only a rewarded advertisement skips itself; an interstitial with the same outcome runs on to
    // the limit below. This test comes first, so a long frame that passes both limits still counts
    // as skipped.
    if (_unattended == Engine::AdOutcome::Skip && _kind == Engine::AdKind::Rewarded &&
        _elapsed >= _unattendedSkipSeconds) {
        End(false);
        return;
    }
    // With a countdown of 5 and a linger of 3, an advertisement nobody closes ends after 8 seconds
    // and counts as watched.
    if (_elapsed >= _countdownSeconds + _lingerSeconds) {
        End(true);
        return;
    }
    Refresh();
}

void AdvertisementOverlay::Refresh() {
    const bool counting = SecondsLeft() > 0;
    // Rounded up, so 4.2 seconds left reads as 5 and the text never shows 0 while the countdown
    // runs.
    const int seconds = static_cast<int>(std::ceil(SecondsLeft()));
    const bool rewarded = _kind == Engine::AdKind::Rewarded;
    if (counting)
        _countdown->setText(WithSeconds(rewarded ? _rewardedCountdown : _interstitialCountdown, seconds));
    else
        _countdown->setText(rewarded ? _rewardEarned : "");
    // At 1.5 seconds of a 5-second countdown the bar is 0.3 full; the clamp holds it at 1 during
    // the linger time.
    _progress->setFillAmount(std::clamp(_elapsed / _countdownSeconds, 0.0f, 1.0f));
    // A rewarded advertisement may be skipped (no reward) while it counts; either closes once done.
    // The close button waits in its place, faded, so nobody hunts for it.
    _skip->gameObject()->SetActive(rewarded && counting);
    _close->setInteractable(!counting);
}

// Skip and Close split the time at zero seconds left, so at any moment only one of them can act.
// Once _showing is false neither does, which keeps a late press from ending the same advertisement
// twice.
void AdvertisementOverlay::Skip() {
    if (_showing && SecondsLeft() > 0) End(false);
}

void AdvertisementOverlay::Close() {
    if (_showing && SecondsLeft() <= 0) End(true);
}

void AdvertisementOverlay::End(bool watched) {
    // The state is cleared and the panel hidden before the service is told, so an advertisement
    // presented from within Finish would not be hidden again here.
    _showing = false;
    _panel->SetActive(false);
    if (_ads) _ads->Finish(watched);
}

void AdvertisementOverlay::ShowToast(bool shared) {
    if (!_toast) return;
    _toastLabel->setText(shared ? _toastText : _toastFailedText);
    _toast->SetActive(true);
    // A toast shown while another is still up replaces its text and restarts the full time.
    _toastLeft = _toastSeconds;
}

}  // namespace Vantora
