#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/player/IReviveClearable.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Vantora {

class PlayerMovement;
class VisibilityWatch;

// Shows a part's model while it lies in a window along z about the player and hides it outside;
// the part listens to OnChangedState and goes back to its pool when hidden. Thousands of parts check
// every frame, so while enabled it follows its own transform and its model's, and keeps its position
// and whether the model is shown until either changes; and a shown part well inside its window
// sleeps until the player comes near the window's edge (see VisibilityWatch).
class DeactivatableObject final : public Engine::Component,
                                  public IReviveClearable,
                                  public Engine::TransformFollower {
public:
    // Scene data
    // Whether a reset also forgets the model.
    bool _resetModel = true;

    // Raised when the model is shown (true) or hidden (false).
    Engine::Event<bool> OnChangedState;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void FollowedTransformChanged(Engine::Transform&) override;

    void SetTrackedTransform(Engine::Transform* transform, Engine::GameObject* model, float forwardDistance,
                             float backwardDistance, bool portalObject);
    void SetActive(bool active);
    void ResetData();

    void HideForRevive() override;
    void HideForReturn() override;

private:
    friend class VisibilityWatch;
    void Sleep();
    void WakeUp();
    void LeaveWatch();
    void ForgetTracking();
    void ChangeModelState(bool active);
    void FollowModel();
    void UnfollowModel();

    Engine::Ref<Engine::Transform> _trackedTransform;
    Engine::Ref<Engine::GameObject> _model;
    float _forwardDistance = 0;
    float _backwardDistance = 0;
    Engine::Ref<PlayerMovement> _playerMovement;
    bool _portalObject = false;

    // Kept while _known: this object's position and whether the model is there and shown.
    bool _known = false;
    bool _modelShown = false;
    Engine::Vector3 _position;
    bool _following = false;  // from OnEnable to OnDisable
    Engine::Ref<Engine::Transform> _followedModel;
    VisibilityWatch* _watch = nullptr;  // the one it sleeps in
};

}  // namespace Vantora
