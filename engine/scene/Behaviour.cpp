#include "engine/scene/Behaviour.h"

#include "engine/scene/World.h"

namespace Engine {

RoutineId Behaviour::StartRoutine(Routine routine) {
    World* world = World::Current();
    return world ? world->StartRoutine(this, std::move(routine)) : 0;
}

void Behaviour::StopRoutine(RoutineId id) {
    if (World::Current()) World::Current()->StopRoutine(id);
}

void Behaviour::StopAllRoutines() {
    if (World::Current()) World::Current()->StopRoutines(this);
}

}  // namespace Engine
