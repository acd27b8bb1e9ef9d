/*
 * Carries a ring from placement to payout or miss. While uncollected, each update checks that its
 * space is free and then whether the player has passed it. CollectRing pays through Finish, at
 * once or after a flight to the target. ResetData settles a running flight and clears the state,
 * and Activate builds on it to show the ring again.
 */
#include "game/structures/Ring.h"

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "game/audio/AudioController.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/CollectFlash.h"
#include "game/structures/Structure.h"
#include "game/structures/StructureSounds.h"

namespace Vantora {

void Ring::Awake() {
    _wallsLayer = Engine::LayerMask::NameToLayer("Walls");
    _obstaclesLayer = Engine::LayerMask::NameToLayer("Obstacle");
}

void Ring::Update() {
    // A blocked ring is reset by the check and returns false, so it does not count as missed.
    if (!_isCollected && CheckOverlapping()) CheckMissed();
}

void Ring::CheckMissed() {
    if (_missed) return;
    auto* structure = GetComponentInParent<Structure>();
    PlayerMovement* player = structure ? structure->Player() : nullptr;
    // With _missedBehind at 10, a ring at z 100 is missed once the player reaches z 110.
    if (!player || player->transform()->position().z - transform()->position().z < _missedBehind) return;
    _missed = true;
    AudioController::Instance->EndRun(SoundType::ScoreCollected);
}

void Ring::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Engine::LayerMask::NameToLayer("Player")) return;
    if ((_movingTween.IsPlaying()) || _isCollected) return;
    // Flashes before collecting, while the ring is still in its place.
    FlashAt(_flash.get(), transform()->position(), _flashCount);
    CollectRing(true, other->transform());
    PlayStructureSound(SoundType::ScoreCollected);
}

void Ring::CollectRing(bool playAnimation, Engine::Transform* targetTransform) {
    if (_isCollected) return;
    // Set before the flight starts, so a second call during it cannot pay twice.
    _isCollected = true;
    if (!playAnimation || !targetTransform) {
        Finish();
        return;
    }
    Engine::Ref<Ring> self(this);
    // The end is where the target is now; the ring does not chase it.
    _movingTween = Engine::TransformTweens::Move(transform(), targetTransform->position(), _animationDuration)
                       .OnComplete([self] {
                           if (self) self->Finish();
                       });
    // Only the move has a completion handler, so the payout happens once although two tweens run.
    _scaleTween = Engine::TransformTweens::Scale(transform(), Engine::Vector3::zero(), _animationDuration);
}

void Ring::Finish() {
    SetCollected();
    gameObject()->SetActive(false);
}

bool Ring::CheckOverlapping() {
    Engine::Vector3 centre = _overlapPositionTR ? _overlapPositionTR->position() : transform()->position();
    if (CheckOverlapping::NothingBlocks(centre, _overlapSphereRadius, _ignoredObjects, _wallsLayer,
                                        _obstaclesLayer))
        return true;
    ResetData();
    return false;
}

void Ring::ResetData() {
    // A ring reset mid-flight still pays: the flight jumps to its end.
    if (_movingTween.IsPlaying()) _movingTween.Kill(true);
    transform()->setLocalPosition(Engine::Vector3::zero());
    gameObject()->SetActive(false);
    _isCollected = false;
    _missed = false;
}

void Ring::Deactivate() {
    ResetData();
}

void Ring::Activate() {
    ResetData();
    if (_movingTween.IsPlaying()) _movingTween.Kill(true);
    // Stopped without completing, since its end is scale zero; left running, it would shrink the
    // ring that is about to be shown.
    if (_scaleTween.IsPlaying()) _scaleTween.Kill(false);
    gameObject()->SetActive(true);
    transform()->setLocalScale(Engine::Vector3::one() * _defaultScale);
}

}  // namespace Vantora
