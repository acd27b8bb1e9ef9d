/*
 * Fits a pooled container to the row it is given and drives the matching child. SaveData switches
 * off whatever was shown, stores the row and pool, colours the child and then activates it. The
 * stored row decides which child later calls reach, so without one there is no child to colour or
 * show.
 */
#include "game/structures/Structure.h"

#include "engine/scene/GameObject.h"
#include "framework/pools/Pool.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/GeneratedStructure.h"
#include "game/structures/IStructure.h"
#include "game/structures/MeshRendererController.h"

namespace Vantora {

Engine::GameObject* Structure::Child() const {
    if (!_structureInfo) return nullptr;
    // The kind's number is the slot index; a kind past the end of the list has no child.
    auto index = static_cast<size_t>(_structureInfo->Type());
    return index < _structures.size() ? _structures[index].get() : nullptr;
}

PlayerMovement* Structure::Player() const {
    return _player.get();
}

void Structure::setPlayer(PlayerMovement* player) {
    _player.Reset(player);
}

void Structure::SaveData(const Vantora::GeneratedStructure* structureInfo, AppCore::Pool* pool,
                         Engine::Color color, float progress) {
    // Deactivates every child, not just the current one, before the row changes.
    ResetData();
    _structureInfo = structureInfo;
    _parentPool.Reset(pool);
    // Must come before Activate: structures such as Rock and Trees read their progress there to
    // choose the obstacle colour.
    UpdateView(color, progress);
    if (Engine::GameObject* child = Child())
        if (auto* structure = child->GetComponent<IStructure>()) {
            structure->ResetData();
            structure->Activate();
        }
}

void Structure::ResetData() {
    for (const Engine::Ref<Engine::GameObject>& child : _structures)
        if (child)
            if (auto* structure = child->GetComponent<IStructure>()) structure->Deactivate();
}

void Structure::UpdateView(Engine::Color color, float progress) {
    Engine::GameObject* child = Child();
    auto* controller = child ? child->GetComponent<MeshRendererController>() : nullptr;
    if (!controller) return;
    controller->setProgress(progress);
    controller->UpdateView(color);
}

bool Structure::IsHazard() const {
    if (!_structureInfo) return false;
    switch (_structureInfo->Type()) {
        case GeneratedStructureType::Ring:
        case GeneratedStructureType::Magnet:
        case GeneratedStructureType::Arrow:
        case GeneratedStructureType::Shield:
        case GeneratedStructureType::Portal:
            return false;
        default:
            // A kind not listed above counts as a hazard, including one added later.
            return true;
    }
}

void Structure::HideForRevive() {
    ResetData();
    gameObject()->SetActive(false);
}

void Structure::ReturnToPool() {
    if (_parentPool) _parentPool->Return(gameObject());
}

}  // namespace Vantora
