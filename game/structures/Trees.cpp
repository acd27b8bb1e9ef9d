/*
 * Shows a clump of trees only where no other obstacle overlaps it, switching off wall pieces in
 * the way. Activation runs the overlap check first, then chooses the trees or the turn, and
 * colours the clump last. Update repeats the check, so an obstacle that arrives later still hides
 * the clump.
 */
#include "game/structures/Trees.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vantora {

namespace {
// The trees are drawn at this share of the clump's colour.
constexpr float kTreeShade = 0.5f;
}  // namespace

void Trees::Awake() {
    // Looked up once because the overlap check runs on every update; Awake must come before the
    // first check.
    _wallsLayer = Engine::LayerMask::NameToLayer("Walls");
    _obstaclesLayer = Engine::LayerMask::NameToLayer("Obstacle");
}

void Trees::Update() {
    CheckOverlapping();
}

bool Trees::CheckOverlapping() {
    Engine::Vector3 centre = _overlapPositionTR ? _overlapPositionTR->position() : transform()->position();
    int layers = CheckOverlapping::LayerBits(_wallsLayer, _obstaclesLayer);
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(centre, _sphereCastRadius, layers)) {
        Engine::GameObject* object = collider->gameObject();
        if (CheckOverlapping::IsIgnored(_ignoredObjects, object)) continue;
        if (object->layer() == _wallsLayer) CheckOverlapping::SwitchOffWallPiece(object);
        if (object->layer() == _obstaclesLayer) {
            // One obstacle ends the check and hides the clump, but wall pieces switched off
            // earlier in the loop stay off.
            ResetData();
            return false;
        }
    }
    return true;
}

void Trees::ResetData() {
    gameObject()->SetActive(false);
}

void Trees::Activate() {
    ResetData();
    if (!CheckOverlapping()) return;
    if (_treesType == TreesType::Trees_1) {
        bool any = false;
        for (const Engine::Ref<Engine::MeshRenderer>& tree : _treesMRs) {
            if (!tree) continue;
            float a = Engine::Random::value(), b = Engine::Random::value();
            // Each tree has about an even chance, so a clump of three comes up empty about one
            // time in eight, and the fallback below then shows one.
            tree->gameObject()->SetActive(a <= b);
            any = any || a <= b;
        }
        if (!any && !_treesMRs.empty()) {
            const auto& chosen =
                _treesMRs[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(_treesMRs.size())))];
            if (chosen) chosen->gameObject()->SetActive(true);
        }
    } else {
        transform()->setLocalEulerAngles({0, Engine::Random::value() < 0.5f ? 180.0f : 0.0f, 0});
    }
    gameObject()->SetActive(true);
    // The obstacle colour, not the walls' (see ObstacleColorAt).
    UpdateView(ObstacleColorAt(Progress()));
}

void Trees::UpdateView(Engine::Color color) {
    MeshRendererController::UpdateView(color);
    // The shade goes on after the base colouring: a colour channel of 0.8 becomes 0.4 on the
    // trees.
    for (const Engine::Ref<Engine::MeshRenderer>& tree : _treesMRs)
        if (tree) Recolour(tree.get(), color * kTreeShade);
}

}  // namespace Vantora
