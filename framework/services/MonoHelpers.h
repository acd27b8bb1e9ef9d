#pragma once

#include "engine/scene/Behaviour.h"

namespace AppCore {

// Runs routines for code that has no component of its own. Made on first use, on a scene object
// named "MonoHelpers" that survives scene changes.
class MonoHelpers final : public Engine::Behaviour {
public:
    static MonoHelpers& Instance();

    Engine::RoutineId StartRoutineOnHelper(Engine::Routine routine);
    void StopRoutineOnHelper(Engine::RoutineId id);
};

}  // namespace AppCore
