#pragma once

#include "framework/services/LoadableMonoService.h"

namespace Engine {
class StatsService;
}

namespace Vantora {

// Starts the second analytics service at launch; start-up never waits for it.
class StatsServiceLoader final : public AppCore::LoadableMonoService {
public:
    explicit StatsServiceLoader(Engine::StatsService* service) : _service(service) {}

    void StartLoad(Engine::Behaviour& caller) override;
    bool IsLoaded() const override { return true; }

private:
    Engine::StatsService* _service;
};

}  // namespace Vantora
