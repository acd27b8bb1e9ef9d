/*
 * Draws a jittering line and sweeps a sphere along the same path to detect the player. CreateBeam
 * runs at Start and prepares what UpdateBeam reads on each frame: the player's collider, the layer
 * bits, the point count and the line renderer. The jitter touches only the drawn points, so the
 * sweep stays straight.
 */
#include "game/structures/LaserBeam.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerMovement.h"

namespace Vantora {

using Engine::Random;
using Engine::Vector3;

int LaserBeam::PointCount(float maxLength, float step) {
    // Written as !(step > 0) so that a NaN step lands here too; Step then spaces the two points a
    // full length apart.
    if (!(step > 0) || !std::isfinite(maxLength) || maxLength < 0) return 2;
    // A length of 10 at step 3 gives 4 points, at 0, 3, 6 and 9. The cap is tested before the
    // cast, so a huge quotient never reaches the int conversion.
    float count = std::floor(maxLength / step) + 1;
    return count > kMaxPoints ? kMaxPoints : static_cast<int>(count);
}

float LaserBeam::Step() const {
    return _pointsDistributionStep > 0 ? _pointsDistributionStep : _maxLength;
}

Vector3 LaserBeam::StartPoint() const {
    return transform()->position();
}

Vector3 LaserBeam::EndPoint() const {
    return transform()->position() + transform()->forward() * _maxLength;
}

void LaserBeam::CreateBeam() {
    if (auto* player = Engine::FindObjectOfType<PlayerMovement>()) {
        _playerTr.Reset(player->transform());
        _playerCollider.Reset(player->GetComponent<PlayerCollider>());
    }
    if (_endEffect) _endEffect->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (!_lineRenderer) _lineRenderer.Reset(GetComponent<Engine::LineRenderer>());
    _layerBits = 0;
    for (const std::string& name : _layerMask) {
        int layer = Engine::LayerMask::NameToLayer(name);
        // An unknown name has no bit to shift to and is skipped; if no name is known the bits stay
        // 0 and UpdateBeam makes no sweep.
        if (layer >= 0) _layerBits |= 1 << layer;
    }
    _count = PointCount(_maxLength, _pointsDistributionStep);
    if (!_lineRenderer) return;
    _lineRenderer->setStartWidth(_laserWidth);
    _lineRenderer->setEndWidth(_laserWidth);
    _lineRenderer->setStartColor(_color);
    _lineRenderer->setEndColor(_color);
    _lineRenderer->setPositionCount(_count);
    Vector3 origin = transform()->position(), forward = transform()->forward();
    for (int i = 0; i < _count; ++i) _lineRenderer->SetPosition(i, origin + forward * (Step() * i));
}

void LaserBeam::UpdateBeam() {
    Vector3 origin = transform()->position(), forward = transform()->forward();
    Engine::RaycastHit hit;
    if (_layerBits != 0 &&
        Engine::Physics::SphereCast(origin, _radius, forward, hit, _maxLength, _layerBits)) {
        // The beam throws the body once, as it kills; the ragdoll then falls through the beam.
        PlayerCollider* collider = _playerCollider.get();
        // The hit is not compared with the player, so the layers named in _layerMask decide what
        // counts as touching them.
        if (collider && GameManager::Instance->CurrentGameState() == GameState::Gameplay) {
            collider->Die();
            collider->AddForceToRagdoll(_ragdollForce);
        }
        if (_endEffect) {
            _endEffect->transform()->setPosition(hit.point);
            _endEffect->Play();
        }
    }
    // The sweep above runs even without a line to draw.
    if (!_lineRenderer) return;
    float step = Step();
    for (int i = 0; i < _count; ++i) {
        // Each frame starts again from the straight line, so the noise does not add up over time.
        Vector3 p = origin + forward * (step * i);
        p.x += Random::Range(-_noise, _noise);
        p.y += Random::Range(-_noise, _noise);
        // The last point stays at its depth: only sideways and up and down.
        if (i < _count - 1) p.z += Random::Range(-_noise, _noise);
        _lineRenderer->SetPosition(i, p);
    }
}

}  // namespace Vantora
