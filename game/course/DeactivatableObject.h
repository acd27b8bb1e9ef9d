#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/player/IReviveClearable.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Vantora {

class PlayerMovement;

// Shows a part's model while it lies in a window along z about the player and hides it outside;
// the part listens to OnChangedState and goes back to its pool when hidden.
class DeactivatableObject final : public Engine::Component, public IReviveClearable {
public:
    // Scene data
    // Whether a reset also forgets the model.
    bool _resetModel = true;

    // Raised when the model is shown (true) or hidden (false).
    Engine::Event<bool> OnChangedState;

    void OnEnable() override;
    void Update() override;

    void SetTrackedTransform(Engine::Transform* transform, Engine::GameObject* model, float forwardDistance,
                             float backwardDistance, bool portalObject);
    void SetActive(bool active);
    void ResetData();

    void HideForRevive() override;
    void HideForReturn() override;

private:
    void ForgetTracking();
    void ChangeModelState(bool active);

    Engine::Ref<Engine::Transform> _trackedTransform;
    Engine::Ref<Engine::GameObject> _model;
    float _forwardDistance = 0;
    float _backwardDistance = 0;
    Engine::Ref<PlayerMovement> _playerMovement;
    bool _portalObject = false;
};

}  // namespace Vantora
