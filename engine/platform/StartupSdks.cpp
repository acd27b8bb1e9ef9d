/*
 * Keeps three startup services, each with one current instance in a plain global pointer that
 * SetCurrent stores without taking ownership. Initialising sets a flag and records an event in the
 * current journal; without a journal the event is dropped.
 */
#include "engine/platform/StartupSdks.h"

#include "engine/platform/EventJournal.h"

namespace Engine {

namespace {

SocialSdk* g_social = nullptr;
StatsService* g_stats = nullptr;
MobileServicesRuntime* g_mobile = nullptr;

void Record(const char* service, const char* name) {
    if (EventJournal* journal = EventJournal::Current()) journal->Record({service, name});
}

}  // namespace

SocialSdk::~SocialSdk() {
    // Clears the global only if it still points here, so destroying an old instance leaves its
    // replacement current.
    if (g_social == this) g_social = nullptr;
}

void SocialSdk::Init(const std::function<void()>& onInitComplete, const std::function<void(bool)>&) {
    ++_attempts;
    // With two failures set, attempts 1 and 2 record init_failed and attempt 3 sets the flag; the
    // callback runs each time.
    if (_failuresLeft > 0)
        --_failuresLeft;
    else
        _initialized = true;
    Record("social", _initialized ? "initialized" : "init_failed");
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
    if (_initialized) Record("social", "app_activated");
}

SocialSdk* SocialSdk::Current() {
    return g_social;
}

void SocialSdk::SetCurrent(SocialSdk* sdk) {
    g_social = sdk;
}

StatsService::~StatsService() {
    if (g_stats == this) g_stats = nullptr;
}

void StatsService::Initialize() {
    _initialized = true;
    Record("stats", "initialized");
}

StatsService* StatsService::Current() {
    return g_stats;
}

void StatsService::SetCurrent(StatsService* service) {
    g_stats = service;
}

MobileServicesRuntime::~MobileServicesRuntime() {
    if (g_mobile == this) g_mobile = nullptr;
}

void MobileServicesRuntime::Initialize() {
    if (_initialized) return;
    _initialized = true;
    Record("mobile_services", "initialized");
}

MobileServicesRuntime* MobileServicesRuntime::Current() {
    return g_mobile;
}

void MobileServicesRuntime::SetCurrent(MobileServicesRuntime* runtime) {
    g_mobile = runtime;
}

}  // namespace Engine
