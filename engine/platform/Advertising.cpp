/*
 * Runs one advertisement at a time: Show claims the slot and hands over to the presenter, and
 * Finish frees the slot and raises the event that fits the kind. Without a presenter Show calls
 * Finish itself, so the event fires before Show returns.
 */
#include "engine/platform/Advertising.h"

#include "engine/core/Log.h"
#include "engine/platform/EventJournal.h"

namespace Engine {

namespace {

AdvertisingService* g_current = nullptr;

void Note(const char* name) {
    if (EventJournal* journal = EventJournal::Current()) journal->Record({"advertising", name, {}});
}

}  // namespace

AdvertisingService::~AdvertisingService() {
    if (g_current == this) g_current = nullptr;
}

void AdvertisingService::ShowBanner() {
    Note("banner_shown");
    if (_presenter) _presenter->ShowBanner();
}

void AdvertisingService::ShowInterstitial() {
    Show(AdKind::Interstitial);
}

void AdvertisingService::ShowRewarded() {
    Show(AdKind::Rewarded);
}

void AdvertisingService::Show(AdKind kind) {
    if (!_settings.ready || _showing) {
        Debug::LogWarning("Advertising: no advertisement is ready; nothing shown");
        return;
    }
    // Set before presenting, because without a presenter Finish runs within this call and ignores
    // it unless _showing is true.
    _showing = true;
    _kind = kind;
    Note(kind == AdKind::Interstitial ? "interstitial_shown" : "rewarded_shown");
    if (_presenter)
        _presenter->Present(kind, _settings.outcome);
    else
        Finish(_settings.outcome == AdOutcome::Complete);
}

void AdvertisingService::Finish(bool watched) {
    if (!_showing) return;
    // Cleared before the events, so that a listener may show the next advertisement from its
    // handler.
    _showing = false;
    // An interstitial completes whether or not it was watched.
    if (_kind == AdKind::Interstitial) {
        OnInterstitialCompleted.Invoke();
        return;
    }
    Note(watched ? "rewarded_completed" : "rewarded_skipped");
    if (watched)
        OnRewardedCompleted.Invoke();
    else
        OnRewardedSkipped.Invoke();
}

AdvertisingService* AdvertisingService::Current() {
    return g_current;
}

void AdvertisingService::SetCurrent(AdvertisingService* service) {
    g_current = service;
}

}  // namespace Engine
