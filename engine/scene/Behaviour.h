#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {

// A component that can run routines. Routines stop when the object is deactivated or destroyed,
// not when the component is only disabled.
class Behaviour : public Component {
public:
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
};

}  // namespace Engine
