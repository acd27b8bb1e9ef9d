#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"
#include "game/structures/IStructure.h"
#include "game/structures/MeshRendererController.h"

namespace Engine {
class ParticleSystem;
}

namespace Vantora {

// A flame nozzle on the pipes: it moves to the nearest surface on a side drawn at random, turns to
// face it, and burns its jets back across the course until it is reset.
class Flamethrower final : public MeshRendererController, public IStructure {
public:
    // Scene data
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystem;
    // How far to either side the nozzle looks for a surface, and the room it clears there.
    float _searchDistance = 0;
    float _clearingRadius = 0;

    template <typename V>
    void Fields(V& v) {
        v("_particleSystem", _particleSystem);
        v("_searchDistance", _searchDistance, 0, 1e4);
        v("_clearingRadius", _clearingRadius, 0, 1000);
    }

    void Awake() override;
    void Activate() override;
    void ResetData() override;
    void Deactivate() override { ResetData(); }
    // The first solid surface along (dir, 0, 0) within the search distance, not counting the
    // flamethrower's own colliders; where it stands when there is none.
    Engine::Vector3 NearestRockPosition(float dir);
    bool CheckOverlapping(Engine::Vector3 pos);

    // Burning: shown with its jets playing.
    bool Burning() const;

private:
    int _wallsLayer = 0;  // from physics.json, by name
};

}  // namespace Vantora
