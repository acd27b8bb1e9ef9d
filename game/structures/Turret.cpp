/*
 * Places a gun at random around its local origin, starts its barrels on the player and keeps its
 * head turned to them. Activate does the setup and is the only place here that starts fire; Update
 * then aims each frame and can only stop it. Both work on the transform that Activate stores, and
 * without one the turret stands idle.
 */
#include "game/structures/Turret.h"

#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/Riffle.h"
#include "game/structures/StructureSounds.h"

namespace Vantora {

using Engine::Vector3;

void Turret::Awake() {
    _wallsLayer = Engine::LayerMask::NameToLayer("Walls");
}

void Turret::StopRiffles() {
    for (Riffle* riffle : {_mainRiffle.get(), _supportRiffle.get()})
        if (riffle) riffle->StopShooting();
}

void Turret::ResetData() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    StopRiffles();
}

// Hidden with its container: the bullets still out go back too.
void Turret::OnDisable() {
    for (Riffle* riffle : {_mainRiffle.get(), _supportRiffle.get()})
        if (riffle) riffle->ResetData();
}

void Turret::Activate() {
    // Stops both barrels and hides the object first, so a turret that is still active starts
    // afresh.
    ResetData();
    gameObject()->SetActive(true);
    PlayerMovement* player = ScenePlayer(*this);
    _trackedTransform.Reset(player ? player->transform() : nullptr);
    if (!_trackedTransform) return;
    Vector3 self = transform()->position(), target = _trackedTransform->position();
    // Passed or already upon it: it stands there silent.
    if (target.z >= self.z || Vector3::Distance(self, target) <= _minDistanceToTarget) return;
    for (Riffle* riffle : {_mainRiffle.get(), _supportRiffle.get()})
        if (riffle) riffle->StartShooting(_trackedTransform.get(), CurrColor());
    PlaceTurret(self);
    UpdateView(CurrColor());
}

// The random offset replaces the local position instead of adding to it, so repeated calls do not
// drift. An offset of (2, 0, 1) gives x from -2 to 2, y 0 and z from -1 to 1.
void Turret::PlaceTurret(Vector3 centerPosition) {
    CheckOverlapping(centerPosition);
    Vector3 o = _localPositionOffset;
    transform()->setLocalPosition({Engine::Random::Range(-o.x, o.x), Engine::Random::Range(-o.y, o.y),
                                   Engine::Random::Range(-o.z, o.z)});
}

bool Turret::CheckOverlapping(Vector3 pos) {
    return CheckOverlapping::ClearWallPieces(pos, _sphereCastRadius, _ignoredObjects, _wallsLayer);
}

void Turret::Update() {
    if (!_turretGO || !_trackedTransform) return;
    Vector3 target = _trackedTransform->position();
    // Negative once the player is past, so one test covers both cases: with a minimum of 5, a
    // turret at z 40 falls silent for a player at 36 (4) and at 45 (-5).
    float ahead = transform()->position().z - target.z;
    if (ahead <= _minDistanceToTarget) StopRiffles();
    if (_turretHeadTR) _turretHeadTR->LookAt(target);
}

void Turret::UpdateView(Engine::Color color) {
    MeshRendererController::UpdateView(color);
    // The rocks take the obstacle colour for the current progress, not the colour passed in.
    Engine::Color rock = ObstacleColorAt(Progress());
    for (const Engine::Ref<MeshRendererController>& controller : _rockMeshRendererControllers)
        if (controller) controller->UpdateView(rock);
}

}  // namespace Vantora
