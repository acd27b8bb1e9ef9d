#include "game/course/DeactivatableObject.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/CavePart.h"
#include "game/player/PlayerMovement.h"

namespace Vantora {

namespace {

// Parts this far to the side of the player (on absolute x) are hidden at once.
constexpr float kSideDistance = 500.0f;

}  // namespace

void DeactivatableObject::OnEnable() {
    // A cave part sets its tracking up itself, before enabling this component.
    if (!GetComponent<CavePart>()) ForgetTracking();
}

void DeactivatableObject::Update() {
    if (!_trackedTransform || !_model) return;
    if (_playerMovement) {
        if (_playerMovement->InPortal() && !_portalObject) return;
        if (!_playerMovement->enabled()) return;
    }
    Engine::Vector3 position = transform()->position();
    Engine::Vector3 tracked = _trackedTransform->position();
    if (tracked.z - _backwardDistance <= position.z && position.z <= tracked.z + _forwardDistance)
        SetActive(std::fabs(std::fabs(position.x) - std::fabs(tracked.x)) < kSideDistance);
    else
        SetActive(false);
}

void DeactivatableObject::SetTrackedTransform(Engine::Transform* transform, Engine::GameObject* model,
                                              float forwardDistance, float backwardDistance,
                                              bool portalObject) {
    _trackedTransform.Reset(transform);
    _model.Reset(model);
    _forwardDistance = forwardDistance;
    _backwardDistance = backwardDistance;
    _portalObject = portalObject;
    if (transform) _playerMovement.Reset(transform->GetComponent<PlayerMovement>());
}

void DeactivatableObject::SetActive(bool active) {
    if (!_model || _model->activeSelf() == active) return;
    // Main-course parts stay while the player is being moved (revive, return from the bonus world).
    if (!active && !_portalObject && _playerMovement && !_playerMovement->TrackPlayerPos()) return;
    ChangeModelState(active);
}

void DeactivatableObject::ResetData() {
    ForgetTracking();
}

// The player was put back in front of what killed it: the way must be clear, main course or not.
void DeactivatableObject::HideForRevive() {
    if (_model && _model->activeSelf()) ChangeModelState(false);
}

void DeactivatableObject::HideForReturn() {
    SetActive(false);
}

void DeactivatableObject::ForgetTracking() {
    _trackedTransform.Reset();
    if (_resetModel) _model.Reset();
}

void DeactivatableObject::ChangeModelState(bool active) {
    _model->SetActive(active);
    if (OnChangedState.HasListeners()) OnChangedState.Invoke(active);
}

}  // namespace Vantora
