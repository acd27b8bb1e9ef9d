#pragma once

#include "engine/scene/Behaviour.h"
#include "game/structures/IStructure.h"

namespace Vantora {

// A holder of laser beams across the course, shown and hidden as a whole.
class LaserNet final : public Engine::Behaviour, public IStructure {
public:
    void Activate() override;
    void ResetData() override { Deactivate(); }
    void Deactivate() override;
};

}  // namespace Vantora
