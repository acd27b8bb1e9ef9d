#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "framework/scenes/SceneName.h"
#include "game/structures/CheckOverlapping.h"
#include "game/structures/IStructure.h"

namespace Engine {
class Transform;
}

namespace Vantora {

class PlayerMovement;

// The way into the bonus world: the player flying through it starts the bonus world's scene
// loading beside the course. It opens once per activation.
class Portal final : public Engine::Behaviour, public IStructure {
public:
    // Scene data
    AppCore::SceneName _portalSceneName{};
    float _overlapSphereRadius = 0;
    CheckOverlapping::IgnoredObjects _ignoredObjects;
    // The swirl inside the ring, turned about the flight axis.
    Engine::Ref<Engine::Transform> _swirl;
    float _swirlSpeed = 0;

    template <typename V>
    void Fields(V& v) {
        v("_portalSceneName", _portalSceneName);
        v.Check(
            _portalSceneName != AppCore::SceneName::InitScene && _portalSceneName != AppCore::SceneName::Main,
            "_portalSceneName", "must name the bonus world, not a scene that is already open");
        v("_overlapSphereRadius", _overlapSphereRadius, 0, 1000);
        v.Optional("_ignoredObjects", _ignoredObjects);
        v("_swirl", _swirl);
        v("_swirlSpeed", _swirlSpeed, -3600, 3600);
    }

    bool Generated() const { return _generated; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider* other) override;

    void Activate() override;
    void ResetData() override;
    void Deactivate() override;

    // Whether walls or obstacles stand in the portal's space (nothing asks).
    bool CheckOverlapping() const;

private:
    void CreatePortal();

    Engine::Ref<PlayerMovement> _playerMovement;
    bool _generated = false;
    // From physics.json, by name.
    int _playerLayer = 0;
    int _wallsLayer = 0;
    int _obstaclesLayer = 0;
};

}  // namespace Vantora
