/*
 * Draws the test spheres of four kinds of structure at their current positions and radii, once per
 * late update. It keeps no list of them: the world is searched again each time, behind a check
 * that the on-screen log is subscribed.
 */
#include "app/DebugView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/logging/UILoggerController.h"
#include "framework/utilities/DebugDrawing.h"
#include "game/structures/MagnetComponent.h"
#include "game/structures/Pickup.h"
#include "game/structures/Ring.h"
#include "game/structures/Trees.h"

namespace Vantora::App {

using AppCore::DebugDrawing::DrawSphere;

void DebugView::LateUpdate() {
    // The search runs only while someone looks.
    if (!AppCore::UILoggerController::Instance.Get().IsSubscribed()) return;
    // A pickup without an overlap transform has no centre to draw at and is skipped, as are rings
    // and trees below.
    for (Pickup* pickup : Engine::FindObjectsOfType<Pickup>())
        if (pickup->enabled() && pickup->_overlapPositionTR)
            DrawSphere(pickup->_overlapPositionTR->position(), pickup->_overlapSphereRadius, colors.blocking);
    for (Ring* ring : Engine::FindObjectsOfType<Ring>())
        if (!ring->IsCollected() && ring->_overlapPositionTR)
            DrawSphere(ring->_overlapPositionTR->position(), ring->_overlapSphereRadius, colors.blocking);
    for (Trees* trees : Engine::FindObjectsOfType<Trees>())
        if (trees->_overlapPositionTR)
            DrawSphere(trees->_overlapPositionTR->position(), trees->_sphereCastRadius, colors.clearing);
    // The magnet's sphere is centred on its own transform.
    for (MagnetComponent* magnet : Engine::FindObjectsOfType<MagnetComponent>())
        DrawSphere(magnet->transform()->position(), magnet->OverlapRadius(), colors.magnet);
}

}  // namespace Vantora::App
