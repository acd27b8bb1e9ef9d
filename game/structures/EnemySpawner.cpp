/*
 * Lays out a platform between the walls around its own position and fills it with pooled shooters.
 * Activate depends on its order: Generate moves the pool's object to the middle of the floor,
 * CreateEnemies reads that position for the row, and the colouring needs the figures to be there.
 * ResetData empties the lists and hides the object, and disabling the object leads there too.
 */
#include "game/structures/EnemySpawner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/Enemy.h"
#include "game/structures/StructureSounds.h"

namespace Vantora {

using Engine::Vector3;

void EnemySpawner::Awake() {
    _wallsLayer = Engine::LayerMask::NameToLayer("Walls");
}

void EnemySpawner::OnDisable() {
    ResetData();
}

// The riflemen go back to their pool rather than being destroyed: a platform a few seconds later
// takes the same figures and bullets again.
void EnemySpawner::ResetData() {
    for (Enemy* enemy : _activeEnemies) enemy->ResetEnemy();
    _activeEnemies.clear();
    if (_enemiesPool) _enemiesPool->ReturnAll();
    _meshRenderers.clear();
    // Hiding comes last because SetActive(false) leads to OnDisable and so back into this method,
    // which then finds no figures left to reset.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void EnemySpawner::Activate() {
    ResetData();
    gameObject()->SetActive(true);
    Generate(transform()->position());
    CreateEnemies();
    UpdateView(CurrColor());
}

bool EnemySpawner::CheckOverlapping(Vector3 pos) {
    return CheckOverlapping::ClearWallPieces(pos, _sphereCastRadius, _ignoredObjects, _wallsLayer);
}

bool EnemySpawner::WallX(Vector3 from, float direction, float& x) const {
    float sum = 0;
    int count = 0;
    for (const Engine::RaycastHit& hit : Engine::Physics::SphereCastAll(
             from, _sphereCastRadius, Vector3(direction, 0, 0), Engine::Mathf::Infinity, 1 << _wallsLayer,
             Engine::QueryTriggerInteraction::Ignore)) {
        // A piece the sphere starts in reports no point of its own.
        if (hit.distance <= 0) continue;
        sum += hit.point.x;
        ++count;
    }
    // x is written only when a wall was met, so the caller's preset value survives a miss. Points
    // at x 10, 12 and 14 give 12.
    if (count == 0) return false;
    x = sum / static_cast<float>(count);
    return true;
}

void EnemySpawner::Generate(Vector3 c) {
    CheckOverlapping(c);
    for (const Engine::Ref<Engine::Transform>& part : {_rightArcTransform, _leftArcTransform, _floorTR})
        if (part)
            _meshRenderers.emplace_back(
                part->gameObject()->GetComponentInChildren<Engine::MeshRenderer>(true));
    // The sweeps below query the physics scene, so pending transform changes are pushed into it
    // first.
    Engine::Physics::SyncTransforms();
    float leftX = c.x - _maxRaycastLength, rightX = c.x + _maxRaycastLength;
    WallX(c, -1, leftX);
    WallX(c, 1, rightX);
    // An arc nearer than _minDistanceToCenter is pushed out to it: with the centre at 0, a minimum
    // of 5 and walls at -3 and 9, the arcs stand at -5 and 9, the middle is 2 and the floor's x
    // scale is 14.
    if (std::fabs(c.x - leftX) < _minDistanceToCenter) leftX = c.x - _minDistanceToCenter;
    if (std::fabs(rightX - c.x) < _minDistanceToCenter) rightX = c.x + _minDistanceToCenter;
    if (_leftArcTransform) _leftArcTransform->setPosition({leftX, c.y, c.z});
    if (_rightArcTransform) _rightArcTransform->setPosition({rightX, c.y, c.z});
    float middle = (leftX + rightX) * 0.5f;
    if (_floorTR) {
        // The floor spans from arc to arc.
        Vector3 at = _floorTR->position();
        _floorTR->setPosition({middle, at.y, at.z});
        Vector3 scale = _floorTR->localScale();
        _floorTR->setLocalScale({std::fabs(rightX - leftX), scale.y, scale.z});
    }
    if (_enemiesPool) {
        Engine::Transform* row = _enemiesPool->transform();
        Vector3 at = row->position();
        row->setPosition({middle, at.y, at.z});
    }
}

void EnemySpawner::CreateEnemies() {
    CreateEnemies(Engine::Random::Range(_minEnemies, _maxEnemies));
}

void EnemySpawner::CreateEnemies(int count) {
    if (!_enemiesPool || count <= 0) return;
    PlayerMovement* player = ScenePlayer(*this);
    Engine::Transform* target = player ? player->transform() : nullptr;
    Vector3 row = _enemiesPool->transform()->position();
    float step = _sizeX / static_cast<float>(count) + _enemySize;
    // count / 2 is an integer division, so the figure with that index stands on the row's middle:
    // _sizeX 12, _enemySize 1 and three figures give a step of 5 and offsets of -5, 0 and 5.
    float x = row.x - step * static_cast<float>(count / 2);
    for (int i = 0; i < count; ++i) {
        Enemy* enemy = _enemiesPool->Get<Enemy>();
        if (!enemy) break;
        enemy->Initialize(_enemiesPool.get(), target, {x, row.y, row.z});
        _activeEnemies.push_back(enemy);
        x += step;
    }
}

void EnemySpawner::UpdateView(Engine::Color color) {
    // The base class gets the obstacle colour for the current progress; the passed colour goes to
    // the figures and the particles.
    MeshRendererController::UpdateView(ObstacleColorAt(Progress()));
    for (Enemy* enemy : _activeEnemies) enemy->UpdateView(color);
    for (const Engine::Ref<Engine::ParticleSystem>& ps : _particleSystems)
        if (ps) ps->main().startColor = color;
}

}  // namespace Vantora
