/*
 * Takes the social SDK from initialisation to app activation, retrying through its own completion
 * callback. StartLoad either activates at once or enters Init. OnInitComplete then activates,
 * calls Init again or gives up.
 */
#include "game/services/SocialServiceLoader.h"

#include <string>

#include "engine/platform/StartupSdks.h"
#include "framework/logging/Log.h"

namespace Vantora {

void SocialServiceLoader::StartLoad(Engine::Behaviour&) {
    if (!_sdk) {
        AppCore::Log::Error("Vantora: there is no social SDK to start");
        return;
    }
    if (_sdk->IsInitialized())
        ActivateApp();
    else
        Init();
}

void SocialServiceLoader::Init() {
    // Counted before the call, so OnInitComplete sees this attempt even if the SDK completes
    // inside Init.
    ++_attempts;
    _sdk->Init([this] { OnInitComplete(); }, [](bool) {});
}

void SocialServiceLoader::OnInitComplete() {
    if (_sdk->IsInitialized()) {
        ActivateApp();
        return;
    }
    // With a limit of 3, failures one and two retry and the third stops.
    if (_attempts >= _maxInitAttempts) {
        AppCore::Log::Error("Vantora: the social SDK failed to initialise " + std::to_string(_attempts) +
                            " times; giving up");
        return;
    }
    AppCore::Log::Error("Vantora: the social SDK failed to initialise; retrying");
    Init();
}

void SocialServiceLoader::ActivateApp() {
    _appActivated = true;
    AppCore::Log::Message("Vantora: activating the social SDK app");
    _sdk->ActivateApp();
}

}  // namespace Vantora
