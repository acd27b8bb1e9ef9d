#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace AppCore {
class Pool;
}
namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Vantora {

class Riffle;

// A rifleman on a platform: it turns to the player and fires its rifle until the player has
// passed it, i.e. once the player's z is at or beyond the figure's z.
class Enemy final : public Engine::Behaviour {
public:
    // Wired by the builder: the figure's body, the pivot its pose turns about, and its rifle.
    Engine::Ref<Engine::MeshRenderer> _skinnedMeshRenderer;
    Engine::Ref<Engine::Transform> _animator;
    Engine::Ref<Riffle> _riffle;

    void OnDisable() override { _shooting = false; }
    void OnDestroy() override;

    void Initialize(AppCore::Pool* parentPool, Engine::Transform* riffleTarget,
                    Engine::Vector3 startPosition);
    void ResetEnemy();
    void UpdateView(Engine::Color color);

    bool Active() const { return _active; }
    void setActive(bool active);
    Engine::MeshRenderer* SkinnedMeshRenderer() const { return _skinnedMeshRenderer.get(); }
    bool Shooting() const { return _shooting; }

private:
    Engine::Routine Shoot();

    Engine::Ref<AppCore::Pool> _parentPool;
    Engine::Ref<Engine::Transform> _riffleTarget;
    bool _active = true;
    // None yet (alpha 0): the rifle then colours its bullets as itself.
    Engine::Color _color{0, 0, 0, 0};
    Engine::RoutineId _shootRoutine = 0;
    bool _shooting = false;
};

}  // namespace Vantora
