#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/services/ILoadableService.h"

namespace AppCore {

// A platform-service starter placed beside the initializer (analytics, social SDK, mobile services).
class LoadableMonoService : public Engine::Behaviour, public ILoadableService {
public:
    void StartLoad(Engine::Behaviour& caller) override = 0;
    bool IsLoaded() const override = 0;
};

}  // namespace AppCore
