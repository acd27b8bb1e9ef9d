#pragma once

#include "engine/scene/Object.h"
#include "game/structures/IStructure.h"
#include "game/structures/MeshRendererController.h"

namespace Vantora {

class Flamethrower;
class Hovercar;

// A cluster of pipes out of the wall: on each placement it shows either the flamethrower nozzle or
// a hovercar coming out of the pipe mouth. Its own renderers are the car's body.
class Pipes final : public MeshRendererController, public IStructure {
public:
    // Scene data
    Engine::Ref<Flamethrower> _flamethrower;
    Engine::Ref<Hovercar> _hovercar;
    // Chance (0..1) that a placement shows the hovercar rather than the flamethrower.
    float _hovercarChance = 0;

    template <typename V>
    void Fields(V& v) {
        v("_flamethrower", _flamethrower);
        v("_hovercar", _hovercar);
        v("_hovercarChance", _hovercarChance, 0, 1);
    }

    void Activate() override;
    void ResetData() override;
    void Deactivate() override;
    void UpdateView(Engine::Color color) override;
};

}  // namespace Vantora
