#pragma once

#include <functional>

namespace Engine {

// The local stand-ins for the outside SDKs a phone starts at launch: the social SDK, a second
// analytics service and the mobile-services runtime. There is nothing to reach, so each initialises
// at once; what each is asked is recorded in the event journal ("social", "stats" and
// "mobile_services"), so a run shows its start. The one current instance of each is set by the
// program; none is set in a bare test world.

class SocialSdk {
public:
    // Initialisations that fail before one succeeds (tests of the retry).
    explicit SocialSdk(int failuresBeforeSuccess = 0) : _failuresLeft(failuresBeforeSuccess) {}
    ~SocialSdk();

    bool IsInitialized() const { return _initialized; }
    // Calls `onInitComplete` when the attempt ends, successful or not; `onVisibilityChanged` is where
    // the phone's SDK reports the game hidden behind its screens, which never happens here.
    void Init(const std::function<void()>& onInitComplete,
              const std::function<void(bool)>& onVisibilityChanged);
    void ActivateApp();
    int attempts() const { return _attempts; }

    static SocialSdk* Current();
    static void SetCurrent(SocialSdk* sdk);

private:
    bool _initialized = false;
    int _failuresLeft;
    int _attempts = 0;
};

class StatsService {
public:
    ~StatsService();
    bool IsInitialized() const { return _initialized; }
    void Initialize();

    static StatsService* Current();
    static void SetCurrent(StatsService* service);

private:
    bool _initialized = false;
};

class MobileServicesRuntime {
public:
    ~MobileServicesRuntime();
    bool IsInitialized() const { return _initialized; }
    void Initialize();

    static MobileServicesRuntime* Current();
    static void SetCurrent(MobileServicesRuntime* runtime);

private:
    bool _initialized = false;
};

}  // namespace Engine
