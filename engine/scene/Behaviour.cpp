/*
 * Forwards routine calls to the current world, with this behaviour as the owner. Without a world,
 * starting returns id 0 and drops the routine, and stopping does nothing.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/World.h"
#include "engine/scene/internal/WorldState.h"

namespace Engine {

RoutineId Behaviour::StartRoutine(Routine routine) {
    WorldState* world = WorldState::Current();
    return world ? world->StartRoutine(this, std::move(routine)) : 0;
}

void Behaviour::StopRoutine(RoutineId id) {
    if (WorldState* world = WorldState::Current()) world->StopRoutine(id);
}

void Behaviour::StopAllRoutines() {
    if (WorldState* world = WorldState::Current()) world->StopRoutines(this);
}

}  // namespace Engine
