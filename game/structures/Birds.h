#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"
#include "game/structures/CheckOverlapping.h"
#include "game/structures/IStructure.h"
#include "game/structures/MeshRendererController.h"

namespace AppCore {
class Pool;
}

namespace Vantora {

class Bird;

// A flock that keeps sending birds straight across the course, from beyond one wall to the other
// side, while it is shown.
class Birds final : public MeshRendererController, public IStructure {
public:
    // Scene data
    float _minSpawnRate = 0;
    float _maxSpawnRate = 0;
    int32_t _maxActiveBirdsAmount = 0;
    float _minTimer = 0;
    float _maxTimer = 0;
    // x: how far to the side a bird starts; y, z: half-ranges of its height and depth offsets.
    Engine::Vector3 _positionOffset;
    Engine::Ref<AppCore::Pool> _birdsPool;
    float _sphereCastRadius = 0;
    CheckOverlapping::IgnoredObjects _ignoredObjects;

    template <typename V>
    void Fields(V& v) {
        v("_minSpawnRate", _minSpawnRate, 0.01, 600);
        v("_maxSpawnRate", _maxSpawnRate, 0.01, 600);
        v.Check(_minSpawnRate <= _maxSpawnRate, "_maxSpawnRate", "must not be below _minSpawnRate");
        v("_maxActiveBirdsAmount", _maxActiveBirdsAmount, 0, 100);
        v("_minTimer", _minTimer, 0.01, 600);
        v("_maxTimer", _maxTimer, 0.01, 600);
        v.Check(_minTimer <= _maxTimer, "_maxTimer", "must not be below _minTimer");
        v("_positionOffset", _positionOffset, -1e4, 1e4);
        v("_birdsPool", _birdsPool);
        v("_sphereCastRadius", _sphereCastRadius, 0, 1000);
        v.Optional("_ignoredObjects", _ignoredObjects);
    }

    const std::vector<Bird*>& ActiveBirds() const { return _birds; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Activate() override;
    void ResetData() override;
    void Deactivate() override { ResetData(); }
    bool CheckOverlapping(Engine::Vector3 pos);
    void SpawnBird();
    void BirdDie(Engine::GameObject* sceneObject);
    void UpdateView(Engine::Color color) override;

private:
    int _wallsLayer = 0;
    float _lastSpawnTime = 0;
    float _nextTime = 0;
    Engine::Color _activeColor;
    std::vector<Bird*> _birds;
    bool _calling = false;
};

}  // namespace Vantora
