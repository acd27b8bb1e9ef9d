/*
 * Initialises the stats service when loading starts, if one was supplied.
 */
#include "game/services/StatsServiceLoader.h"

#include "engine/platform/StartupSdks.h"

namespace Vantora {

void StatsServiceLoader::StartLoad(Engine::Behaviour&) {
    if (_service) _service->Initialize();
}

}  // namespace Vantora
