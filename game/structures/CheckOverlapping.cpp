/*
 * Runs sphere overlap queries that either test whether a spot is free or clear cave walls around
 * it. Both narrow the physics search with LayerBits and skip ignored objects by identity.
 * NothingBlocks only reports, whereas ClearWallPieces passes its hits to SwitchOffWallPiece.
 */
#include "game/structures/CheckOverlapping.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/course/CavePart.h"
#include "game/course/DeactivatableObject.h"

namespace Vantora::CheckOverlapping {

int LayerBits(int a, int b) {
    // A layer outside 0 to 31 gives no bit, which also avoids an invalid shift. Layers 3 and 5
    // give 8 | 32 = 40.
    auto bit = [](int layer) { return layer >= 0 && layer < 32 ? 1 << layer : 0; };
    return bit(a) | bit(b);
}

bool IsIgnored(const IgnoredObjects& ignored, const Engine::GameObject* object) {
    return std::any_of(ignored.begin(), ignored.end(),
                       [object](const Engine::Ref<Engine::GameObject>& i) { return i.get() == object; });
}

bool NothingBlocks(Engine::Vector3 centre, float radius, const IgnoredObjects& ignored, int wallsLayer,
                   int obstaclesLayer) {
    // Only those two layers can refuse; asking for them alone spares walking the rest.
    for (Engine::Collider* collider :
         Engine::Physics::OverlapSphere(centre, radius, LayerBits(wallsLayer, obstaclesLayer))) {
        Engine::GameObject* object = collider->gameObject();
        if (IsIgnored(ignored, object)) continue;
        if (object->layer() == wallsLayer || object->layer() == obstaclesLayer) return false;
    }
    return true;
}

void SwitchOffWallPiece(Engine::GameObject* object) {
    // The search goes up through the parents, as the collider may sit below its cave part. A hit
    // without a part or a deactivatable object is left alone.
    if (CavePart* part = object->GetComponentInParent<CavePart>())
        if (DeactivatableObject* deactivatable = part->DeactivatableObject()) deactivatable->SetActive(false);
}

bool ClearWallPieces(Engine::Vector3 centre, float radius, const IgnoredObjects& ignored, int wallsLayer) {
    // Passing the walls layer twice gives a mask of that one layer.
    for (Engine::Collider* collider :
         Engine::Physics::OverlapSphere(centre, radius, LayerBits(wallsLayer, wallsLayer))) {
        Engine::GameObject* object = collider->gameObject();
        if (!IsIgnored(ignored, object) && object->layer() == wallsLayer) SwitchOffWallPiece(object);
    }
    return true;
}

}  // namespace Vantora::CheckOverlapping
