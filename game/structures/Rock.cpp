/*
 * Activation picks a random side, finds the cave wall there by a sideways ray and stands the
 * column just beyond it. The walls below are then shifted, pooled pieces are stacked downwards,
 * and delayed calls let them go from the foot up. Update switches pieces off once they have fallen
 * deep enough or hang far above the passing player. The position and launch velocities must be set
 * before the column is built and its timers start. Those timers and the piece colliders are kept
 * in two lists, which a reset empties, so a reused rock starts fresh.
 */
#include "game/structures/Rock.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/pools/Pool.h"
#include "framework/utilities/RandomUtility.h"
#include "game/course/CavePart.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/CollisionDetect.h"
#include "game/structures/StructureSounds.h"

namespace Vantora {

using Engine::Vector3;

void Rock::OnDestroy() {
    KillTweens();
}

void Rock::KillTweens() {
    for (Engine::Tween& tween : _tweens)
        if (tween.IsPlaying()) tween.Kill(false);
}

void Rock::ResetData() {
    KillTweens();
    _tweens.clear();
    if (_rocksPool) _rocksPool->RemoveAll();
    _colliders.clear();
    gameObject()->SetActive(false);
}

void Rock::Activate() {
    ResetData();
    float direction = Engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    // The search starts from the container: a reused rock still stands where its last wall was.
    transform()->setLocalPosition(Vector3::zero());
    Vector3 position = transform()->position();
    int walls = Engine::LayerMask::NameToLayer("Walls");
    // Starts out at the no-wall distance, and a wall on the course side of the current x takes
    // over. Going right with _beyondWall 5, a wall at 40 gives 45, then one at 20 gives 25; met in
    // the other order, 40 is not below 25 and the result is the same.
    float x = direction * _noWallX;
    for (const Engine::RaycastHit& hit :
         Engine::Physics::RaycastAll(position, Vector3(direction, 0, 0), _wallSearchLength)) {
        if (!hit.collider || hit.collider->gameObject()->layer() != walls) continue;
        float wx = hit.collider->transform()->position().x;
        if (direction < 0 && wx >= x) x = wx - _beyondWall;
        if (direction > 0 && wx <= x) x = wx + _beyondWall;
    }
    // No wall found: stand just outside the cave on that side, not far off in the void.
    if (x >= _farOutX) x = _fallbackX;
    if (x <= -_farOutX) x = -_fallbackX;
    transform()->setPosition({x, position.y, position.z});

    // Launched towards the course: the x of both ends points away from the rock's side.
    _launchMin = _minVelocity;
    _launchMax = _maxVelocity;
    _launchMin.x = -direction * std::fabs(_minVelocity.x);
    _launchMax.x = -direction * std::fabs(_maxVelocity.x);
    // Negating the magnitudes reverses their order on one side. With x limits 4 and 10 and
    // direction 1 they become -4 and -10, so they are swapped to -10 and -4 to keep a valid range;
    // with direction -1 they stay 4 and 10.
    if (_launchMin.x > _launchMax.x) std::swap(_launchMin.x, _launchMax.x);

    gameObject()->SetActive(true);
    CreateFallingWall(direction);
    PlayStructureSound(SoundType::Rocks);
    if (PlayerMovement* player = ScenePlayer(*this)) _trackedTr.Reset(player->transform());
}

void Rock::CreateFallingWall(float direction) {
    Vector3 position = transform()->position();
    int walls = Engine::LayerMask::NameToLayer("Walls");
    // Hands pending transform changes to physics, so the sweep meets the walls where they stand
    // now.
    Engine::Physics::SyncTransforms();
    for (const Engine::RaycastHit& hit :
         Engine::Physics::BoxCastAll(position, _pushBoxHalfExtents, Vector3(0, -1, 0),
                                     Engine::Quaternion::identity(), _pushBoxLength)) {
        if (!hit.collider || hit.collider->gameObject()->layer() != walls) continue;
        if (CavePart* part = hit.collider->GetComponentInParent<CavePart>()) {
            Engine::Transform* t = part->transform();
            // The sign follows the rock's side, so a positive _offset moves the wall part away
            // from the course: 3 becomes -3 on the left.
            t->setPosition(t->position() + Vector3(_offset * direction, 0, 0));
        }
    }

    // The obstacle colour, not the walls' it stands among (see ObstacleColorAt).
    Engine::Color color = ObstacleColorAt(Progress());
    std::vector<Engine::GameObject*> pieces;
    // A negative height stacks nothing, while 0 still gives one piece because the test comes after
    // the first. With _rockSize 2, scale 1 and height 5, the total runs 2, 4, 6 and stops at three
    // pieces, placed 0, 2 and 4 below the top.
    if (_height >= 0) {
        Vector3 point = position;
        float stacked = 0;
        do {
            float scale = Engine::Random::Range(_minScale, _maxScale);
            Engine::GameObject* piece = GetRockItem(point, color, scale);
            // A failed fetch only ends the stacking; the pieces already placed are still released.
            if (!piece) break;
            pieces.push_back(piece);
            for (Engine::Collider* collider : piece->GetComponentsInChildren<Engine::Collider>(true))
                _colliders.emplace_back(collider);
            stacked += scale * _rockSize;
            point.y -= scale * _rockSize;
        } while (!(stacked > _height));
    }

    // Lowest first: the column crumbles from its foot.
    Engine::Ref<Rock> self(this);
    for (size_t k = 0; k < pieces.size(); ++k) {
        // Pieces were added from the top down, so the list is read backwards. With three pieces
        // and an interval of 0.2, index 2 goes at 0, index 1 at 0.2 and index 0 at 0.4.
        Engine::Ref<Engine::GameObject> piece(pieces[pieces.size() - 1 - k]);
        _tweens.push_back(
            Engine::Tweens::DelayedCall(static_cast<float>(k) * _releaseInterval, [self, piece] {
                if (self && piece) self->Release(piece.get());
            }));
    }
}

void Rock::Release(Engine::GameObject* piece) {
    if (auto* body = piece->GetComponent<Engine::Rigidbody>()) {
        body->setConstraints(Engine::RigidbodyConstraints::None);
        body->setVelocity(AppCore::RandomUtility::Range(_launchMin, _launchMax));
    }
    Engine::Ref<Engine::GameObject> ref(piece);
    int walls = Engine::LayerMask::NameToLayer("Walls");
    // Stored with the release timers so that a reset cancels it too. Once on the Walls layer, the
    // piece counts as a wall for searches such as those in this class.
    _tweens.push_back(Engine::Tweens::DelayedCall(_joinWallsAfter, [ref, walls] {
        if (!ref) return;
        for (Engine::Collider* collider : ref->GetComponentsInChildren<Engine::Collider>(true))
            collider->gameObject()->setLayer(walls);
    }));
}

Engine::GameObject* Rock::GetRockItem(Vector3 position, Engine::Color color, float scale) {
    CavePart* part = _rocksPool ? _rocksPool->Get<CavePart>() : nullptr;
    if (!part) {
        Engine::Debug::LogError("Vantora: no rock piece to stack from the pool");
        return nullptr;
    }
    part->Setup(_rocksPool.get(), nullptr, 0, 0, StructureType::Wall, scale);
    part->transform()->setPosition(position);
    part->transform()->setLocalEulerAngles({0, Engine::Random::Range(0.0f, 359.0f), 0});
    part->UpdateView(color, false);
    int rockLayer = Engine::LayerMask::NameToLayer("Rock");
    Engine::Ref<Rock> self(this);
    for (Engine::Collider* collider : part->gameObject()->GetComponentsInChildren<Engine::Collider>(true)) {
        // Kept off the Walls layer while stacked, so a wall search does not take the column's own
        // pieces for cave wall.
        collider->gameObject()->setLayer(rockLayer);
        if (auto* relay = collider->GetComponent<CollisionDetect>())
            relay->OnCollisionEnterAction.Subscribe(
                [self](Engine::GameObject* object) {
                    if (self) self->DeactivateRockPart(object);
                },
                this);
    }
    return part->gameObject();
}

// Pieces that hit something stay where physics leaves them.
void Rock::DeactivateRockPart(Engine::GameObject*) {}

void Rock::Update() {
    if (_colliders.empty() || !_trackedTr) return;
    Vector3 p = _trackedTr->position();
    // The rock's transform stays at the top of the column, so the limit does not move as pieces
    // fall.
    float floor = transform()->position().y - _fallenDepth;
    for (const Engine::Ref<Engine::Collider>& collider : _colliders) {
        if (!collider || !collider->gameObject()->activeSelf()) continue;
        Vector3 c = collider->transform()->position();
        if (c.y < floor) {
            collider->gameObject()->SetActive(false);
            continue;
        }
        // With a _highAbovePlayer of 40 and a z limit of 10, a piece at y 60, z 105 goes when the
        // player is at y 10, z 100: 5 apart in z and 50 above.
        if (std::fabs(std::fabs(c.z) - std::fabs(p.z)) <= _minDistanceToPlayerByZ && c.y > p.y &&
            std::fabs(std::fabs(c.y) - std::fabs(p.y)) >= _highAbovePlayer)
            collider->gameObject()->SetActive(false);
    }
}

}  // namespace Vantora
