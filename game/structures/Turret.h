#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"
#include "game/structures/CheckOverlapping.h"
#include "game/structures/IStructure.h"
#include "game/structures/MeshRendererController.h"

namespace Engine {
class Transform;
}

namespace Vantora {

class Riffle;

// A gun on a rock that turns its head to the player and fires from one or two barrels until the
// player is close or past it.
class Turret final : public MeshRendererController, public IStructure {
public:
    // Scene data
    Engine::Ref<Engine::GameObject> _turretGO;
    Engine::Ref<Engine::Transform> _turretHeadTR;
    Engine::Ref<Riffle> _mainRiffle;
    Engine::Ref<Riffle> _supportRiffle;
    std::vector<Engine::Ref<MeshRendererController>> _rockMeshRendererControllers;
    // Along z: the barrels fall silent once the player is this close.
    float _minDistanceToTarget = 0;
    // Half-range of the random local placement, per axis.
    Engine::Vector3 _localPositionOffset;
    float _sphereCastRadius = 0;
    CheckOverlapping::IgnoredObjects _ignoredObjects;

    template <typename V>
    void Fields(V& v) {
        v("_turretGO", _turretGO);
        v("_turretHeadTR", _turretHeadTR);
        v.Optional("_mainRiffle", _mainRiffle);
        v.Optional("_supportRiffle", _supportRiffle);
        v.Optional("_rockMeshRendererControllers", _rockMeshRendererControllers);
        v("_minDistanceToTarget", _minDistanceToTarget, 0, 1e4);
        v("_localPositionOffset", _localPositionOffset, 0, 1e3);
        v("_sphereCastRadius", _sphereCastRadius, 0, 1000);
        v.Optional("_ignoredObjects", _ignoredObjects);
    }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void Activate() override;
    void ResetData() override;
    void Deactivate() override { ResetData(); }
    void PlaceTurret(Engine::Vector3 centerPosition);
    bool CheckOverlapping(Engine::Vector3 pos);
    void UpdateView(Engine::Color color) override;

private:
    void StopRiffles();

    int _wallsLayer = 0;
    Engine::Ref<Engine::Transform> _trackedTransform;
};

}  // namespace Vantora
