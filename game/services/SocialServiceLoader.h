#pragma once

#include <cstdint>

#include "framework/services/LoadableMonoService.h"

namespace Engine {
class SocialSdk;
}

namespace Vantora {

// Starts the social SDK at launch and reports the app's activation; loaded once the app is
// activated. A failed initialisation is retried at once, up to `_maxInitAttempts` in all; past
// that the starter stays unloaded and start-up goes on when its wait runs out.
class SocialServiceLoader final : public AppCore::LoadableMonoService {
public:
    // Scene data
    int32_t _maxInitAttempts = 0;

    template <typename V>
    void Fields(V& v) {
        v("_maxInitAttempts", _maxInitAttempts, 1, 100);
    }

    explicit SocialServiceLoader(Engine::SocialSdk* sdk) : _sdk(sdk) {}

    void StartLoad(Engine::Behaviour& caller) override;
    bool IsLoaded() const override { return _appActivated; }

private:
    void Init();
    void OnInitComplete();
    void ActivateApp();

    Engine::SocialSdk* _sdk;
    bool _appActivated = false;
    int32_t _attempts = 0;
};

}  // namespace Vantora
