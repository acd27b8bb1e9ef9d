#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/structures/IStructure.h"
#include "game/structures/MeshRendererController.h"

namespace AppCore {
class Pool;
}
namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace Vantora {

// A column of rock pieces just beyond one cave wall that collapses piece by piece into the flight
// path. The wall under it is pushed aside; pieces hanging far above the player go as it passes.
class Rock final : public MeshRendererController, public IStructure {
public:
    // Scene data
    Engine::Ref<AppCore::Pool> _rocksPool;
    float _rockSize = 0;
    float _minScale = 0;
    float _maxScale = 0;
    float _height = 0;
    float _offset = 0;
    float _minDistanceToPlayerByZ = 0;
    // A released piece is launched with a velocity between these, its x towards the course.
    Engine::Vector3 _minVelocity;
    Engine::Vector3 _maxVelocity;
    // Pieces that have fallen this far below the column's top are out of sight and switched off,
    // so they stop costing physics.
    float _fallenDepth = 0;
    // Where the column stands: the wall is searched for this far sideways and the column stands this
    // far beyond it. The search starts at _noWallX; a result still beyond _farOutX means no wall was
    // found, and the column stands at _fallbackX on its side instead.
    float _wallSearchLength = 0;
    float _beyondWall = 0;
    float _noWallX = 0;
    float _farOutX = 0;
    float _fallbackX = 0;
    // The box swept down from the column that finds the wall pieces under it.
    Engine::Vector3 _pushBoxHalfExtents;
    float _pushBoxLength = 0;
    // Pieces fall one after another, lowest first, and join the walls a little after they fall.
    float _releaseInterval = 0;
    float _joinWallsAfter = 0;
    // Pieces this far above the player are taken away as it passes under them.
    float _highAbovePlayer = 0;

    template <typename V>
    void Fields(V& v) {
        v("_rocksPool", _rocksPool);
        v("_rockSize", _rockSize, 0.1, 1000);
        v("_minScale", _minScale, 0.01, 100);
        v("_maxScale", _maxScale, 0.01, 100);
        v.Check(_minScale <= _maxScale, "_maxScale", "must not be below _minScale");
        v("_height", _height, -1, 1e4);
        // Every piece is a new object: keep a column to a few hundred of them.
        v.Check(_height / (_rockSize * _minScale) <= 300, "_height",
                "would stack more than 300 pieces of _rockSize x _minScale");
        v("_offset", _offset, -1000, 1000);
        v("_minDistanceToPlayerByZ", _minDistanceToPlayerByZ, 0, 1e4);
        v("_minVelocity", _minVelocity, -1000, 1000);
        v("_maxVelocity", _maxVelocity, -1000, 1000);
        v.Check(_minVelocity.x <= _maxVelocity.x && _minVelocity.y <= _maxVelocity.y &&
                    _minVelocity.z <= _maxVelocity.z,
                "_maxVelocity", "must not be below _minVelocity on any axis");
        v("_fallenDepth", _fallenDepth, 0, 1e5);
        v("_wallSearchLength", _wallSearchLength, 0, 1e4);
        v("_beyondWall", _beyondWall, -1e3, 1e3);
        v("_noWallX", _noWallX, 0, 1e5);
        v("_farOutX", _farOutX, 0, 1e5);
        v.Check(_farOutX < _noWallX, "_farOutX", "must be below _noWallX, or no search would find a wall");
        v("_fallbackX", _fallbackX, 0, 1e5);
        v("_pushBoxHalfExtents", _pushBoxHalfExtents, 0.01, 1e4);
        v("_pushBoxLength", _pushBoxLength, 0, 1e4);
        v("_releaseInterval", _releaseInterval, 0, 60);
        v("_joinWallsAfter", _joinWallsAfter, 0, 60);
        v("_highAbovePlayer", _highAbovePlayer, 0, 1e4);
    }

    const std::vector<Engine::Ref<Engine::Collider>>& Colliders() const { return _colliders; }

    void Update() override;
    void OnDestroy() override;

    void Activate() override;
    void ResetData() override;
    void Deactivate() override { ResetData(); }
    void CreateFallingWall(float direction);
    Engine::GameObject* GetRockItem(Engine::Vector3 position, Engine::Color color, float scale);
    void DeactivateRockPart(Engine::GameObject* sceneObject);

private:
    void Release(Engine::GameObject* piece);
    void KillTweens();

    Engine::Ref<Engine::Transform> _trackedTr;
    std::vector<Engine::Ref<Engine::Collider>> _colliders;
    std::vector<Engine::Tween> _tweens;
    // The launch velocity of this column's pieces, x towards the course.
    Engine::Vector3 _launchMin, _launchMax;
};

}  // namespace Vantora
