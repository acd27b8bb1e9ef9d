#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace AppCore {
class Pool;
}

namespace Vantora {

class GeneratedStructure;
class PlayerMovement;

// A pooled container with one child per structure kind, at the kind's index; it shows the child of
// the row it was given and drives it through IStructure.
class Structure final : public Engine::Component {
public:
    // Wired by the container's builder, one slot per kind: a ring container fills only the ring's,
    // the others every slot but it.
    std::vector<Engine::Ref<Engine::GameObject>> _structures;

    const Vantora::GeneratedStructure* GeneratedStructure() const { return _structureInfo; }
    // The child of the kind shown now; nullptr when the kind has no child.
    Engine::GameObject* Shown() const { return Child(); }
    // The flight controller the structure is placed for, given by the generator before SaveData.
    PlayerMovement* Player() const;
    void setPlayer(PlayerMovement* player);

    void SaveData(const Vantora::GeneratedStructure* structureInfo, AppCore::Pool* pool, Engine::Color color,
                  float progress);
    void ResetData();
    void UpdateView(Engine::Color color, float progress);
    void ReturnToPool();

private:
    Engine::GameObject* Child() const;

    const Vantora::GeneratedStructure* _structureInfo = nullptr;
    Engine::Ref<AppCore::Pool> _parentPool;
    Engine::Ref<PlayerMovement> _player;
};

}  // namespace Vantora
