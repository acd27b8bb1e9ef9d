/*
 * Turns the pickup about its local y axis and, on collection, adds a timed magnet component to the
 * player's object.
 */
#include "game/structures/Magnet.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/MagnetComponent.h"

namespace Vantora {

void Magnet::Update() {
    transform()->setLocalEulerAngles(transform()->localEulerAngles() +
                                     Engine::Vector3(0, _rotationSpeed * Engine::Time::deltaTime(), 0));
    // This override replaces the base update, so the overlap check has to be called on from here.
    Pickup::Update();
}

void Magnet::Grant(PlayerMovement* player) {
    if (!player) return;
    player->gameObject()->AddComponent<MagnetComponent>(_lifetime, _overlapRadius);
    player->PlayMagnetEffects(true);
}

}  // namespace Vantora
