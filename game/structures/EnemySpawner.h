#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"
#include "game/structures/CheckOverlapping.h"
#include "game/structures/IStructure.h"
#include "game/structures/MeshRendererController.h"

namespace AppCore {
class Pool;
}
namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Vantora {

class Enemy;

// A platform across the course between two arcs that stand by the walls, with a row of riflemen.
class EnemySpawner final : public MeshRendererController, public IStructure {
public:
    // Scene data
    // Its object marks the middle of the row.
    Engine::Ref<AppCore::Pool> _enemiesPool;
    Engine::Ref<Engine::Transform> _leftArcTransform;
    Engine::Ref<Engine::Transform> _rightArcTransform;
    Engine::Ref<Engine::Transform> _floorTR;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
    // Where the arcs stand when no wall is found on their side.
    float _maxRaycastLength = 0;
    float _minDistanceToCenter = 0;
    float _sizeX = 0;
    // Upper bound excluded.
    int32_t _minEnemies = 0;
    int32_t _maxEnemies = 0;
    float _enemySize = 0;
    float _sphereCastRadius = 0;
    CheckOverlapping::IgnoredObjects _ignoredObjects;

    template <typename V>
    void Fields(V& v) {
        v("_enemiesPool", _enemiesPool);
        v("_leftArcTransform", _leftArcTransform);
        v("_rightArcTransform", _rightArcTransform);
        v("_floorTR", _floorTR);
        v.Optional("_particleSystems", _particleSystems);
        v("_maxRaycastLength", _maxRaycastLength, 0, 1e4);
        v("_minDistanceToCenter", _minDistanceToCenter, 0, 1e4);
        v("_sizeX", _sizeX, 0, 1e4);
        v("_minEnemies", _minEnemies, 0, 16);
        v("_maxEnemies", _maxEnemies, 1, 17);
        v.Check(_maxEnemies > _minEnemies, "_maxEnemies", "must be above _minEnemies (it is excluded)");
        v("_enemySize", _enemySize, 0, 1e3);
        v("_sphereCastRadius", _sphereCastRadius, 0, 1000);
        v.Optional("_ignoredObjects", _ignoredObjects);
    }

    const std::vector<Enemy*>& ActiveEnemies() const { return _activeEnemies; }

    void Awake() override;
    void OnDisable() override;

    void Activate() override;
    void ResetData() override;
    void Deactivate() override { ResetData(); }
    void Generate(Engine::Vector3 centerPosition);
    void CreateEnemies();
    // Places `count` enemies about the row's middle, one step apart.
    void CreateEnemies(int count);
    bool CheckOverlapping(Engine::Vector3 pos);
    void UpdateView(Engine::Color color) override;

private:
    // The mean x of the wall points a sphere swept from `from` along `direction` meets, if any.
    bool WallX(Engine::Vector3 from, float direction, float& x) const;

    int _wallsLayer = 0;
    std::vector<Enemy*> _activeEnemies;
};

}  // namespace Vantora
