/*
 * Runs a bonus from placement to collection: the space check decides whether it may show, and the
 * player's touch hides it, then grants the effect that the subclass supplies. The check is
 * repeated every frame while it updates, so a shown pickup can still vanish uncollected.
 */
#include "game/structures/Pickup.h"

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/StructureSounds.h"

namespace Vantora {

void Pickup::Awake() {
    _wallsLayer = Engine::LayerMask::NameToLayer("Walls");
    _obstaclesLayer = Engine::LayerMask::NameToLayer("Obstacle");
}

void Pickup::Update() {
    CheckOverlapping();
}

void Pickup::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Engine::LayerMask::NameToLayer("Player")) return;
    gameObject()->SetActive(false);
    // May be null, so Grant has to cope with that.
    PlayerMovement* player = ScenePlayer(*this);
    Grant(player);
    PlayStructureSound(SoundType::ItemPickup);
    if (player && player->OnBonusPickedUp.HasListeners()) player->OnBonusPickedUp(Kind());
}

// A failed check has already hidden the object, so a blocked placement simply stays hidden.
void Pickup::Activate() {
    if (CheckOverlapping()) gameObject()->SetActive(true);
}

void Pickup::ResetData() {
    gameObject()->SetActive(false);
}

bool Pickup::CheckOverlapping() {
    Engine::Vector3 centre = _overlapPositionTR ? _overlapPositionTR->position() : transform()->position();
    // Before :: the compiler looks up only namespaces and types, so this name does not mean the
    // method itself.
    if (CheckOverlapping::NothingBlocks(centre, _overlapSphereRadius, _ignoredObjects, _wallsLayer,
                                        _obstaclesLayer))
        return true;
    ResetData();
    return false;
}

}  // namespace Vantora
