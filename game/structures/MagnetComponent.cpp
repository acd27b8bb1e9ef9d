/*
 * Pulls in uncollected rings around its object for a limited time, then removes itself. Update
 * sweeps only while _lifetimeTween runs. The timer, a game state change and a revive press all end
 * in DestroyMagnet, where _destroyed makes the ending happen once.
 */
#include "game/structures/MagnetComponent.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/Ring.h"
#include "game/structures/StructureSounds.h"

namespace Vantora {

void MagnetComponent::OnEnable() {
    // Enabling again during the lifetime keeps the running countdown, and an ended magnet does not
    // start a new one.
    if (_lifetimeTween.IsActive() || _destroyed) return;
    Engine::Ref<MagnetComponent> self(this);
    _lifetimeTween = Engine::Tweens::DelayedCall(
        _lifetime,
        [self] {
            if (self) self->DestroyMagnet();
        },
        true);
}

// The sweep runs every frame of the lifetime, a paused one included.
void MagnetComponent::Update() {
    if (_lifetimeTween.IsActive()) CollectPoints();
}

void MagnetComponent::OnDestroy() {
    _lifetimeTween.Kill(false);
}

void MagnetComponent::SetGameState(GameState) {
    _lifetimeTween.Kill(false);
    DestroyMagnet();
}

void MagnetComponent::TrackUIButtonAction(UIButtonType uiButtonType) {
    if (uiButtonType == UIButtonType::Revive) DestroyMagnet();
}

void MagnetComponent::CollectPoints() {
    int pulled = 0;
    for (Engine::Collider* collider :
         Engine::Physics::OverlapSphere(transform()->position(), _overlapRadius)) {
        Ring* ring = collider->gameObject()->GetComponent<Ring>();
        // A collected ring may still lie inside the sphere on later frames; skipping it keeps it
        // from being pulled and counted twice.
        if (!ring || ring->IsCollected()) continue;
        ring->CollectRing(true, transform());
        ++pulled;
    }
    // Many rings can arrive in one sweep: one sound for them, and none over one still playing.
    if (pulled > 0 && !StructureSoundPlaying(SoundType::ScoreCollected))
        PlayStructureSound(SoundType::ScoreCollected);
}

void MagnetComponent::DestroyMagnet() {
    if (_destroyed) return;
    _destroyed = true;
    _lifetimeTween.Kill(false);
    // Several magnets can sit on one object, so the effects go off only when no other one is
    // alive.
    bool others = false;
    for (MagnetComponent* magnet : gameObject()->GetComponents<MagnetComponent>())
        others = others || (magnet != this && magnet->Alive());
    if (!others)
        if (auto* player = GetComponent<PlayerMovement>()) player->PlayMagnetEffects(false);
    // Removes this component, not the object it sits on.
    Engine::Object::Destroy(this);
}

}  // namespace Vantora
