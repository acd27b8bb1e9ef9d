#include "game/course/DeactivatableObject.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/CavePart.h"
#include "game/course/VisibilityWatch.h"
#include "game/player/PlayerMovement.h"

namespace Vantora {

namespace {

// Parts this far to the side of the player (on absolute x) are hidden at once.
constexpr float kSideDistance = 500.0f;
// A sleeping part's box lies this far inside its window, far more than float rounding in the
// window test for coordinates below kSleepLimit.
constexpr float kSleepMargin = 1.0f;
constexpr float kSleepLimit = 1e6f;

}  // namespace

void DeactivatableObject::OnEnable() {
    // A cave part sets its tracking up itself, before enabling this component.
    if (!GetComponent<CavePart>()) ForgetTracking();
    _known = false;
    _following = true;
    transform()->AddFollower(this);
    FollowModel();
}

void DeactivatableObject::OnDisable() {
    LeaveWatch();
    _following = false;
    transform()->RemoveFollower(this);
    UnfollowModel();
}

void DeactivatableObject::Update() {
    if (!_trackedTransform) return;
    if (!_known) {
        _position = transform()->position();
        _modelShown = _model && _model->activeSelf();
        _known = true;
    }
    Engine::Vector3 tracked = _trackedTransform->position();
    bool inside = tracked.z - _backwardDistance <= _position.z &&
                  _position.z <= tracked.z + _forwardDistance &&
                  std::fabs(std::fabs(_position.x) - std::fabs(tracked.x)) < kSideDistance;
    // Showing a shown model or hiding a hidden one does nothing (a missing model is never asked),
    // whatever the player does.
    if (inside == _modelShown) {
        if (inside) Sleep();
        return;
    }
    if (_playerMovement) {
        if (_playerMovement->InPortal() && !_portalObject) return;
        if (!_playerMovement->enabled()) return;
    }
    SetActive(inside);
}

void DeactivatableObject::FollowedTransformChanged(Engine::Transform&) {
    _known = false;
    LeaveWatch();
}

void DeactivatableObject::Sleep() {
    PlayerMovement* player = _playerMovement.get();
    if (!player || player->transform() != _trackedTransform.get()) return;
    for (float v : {_position.x, _position.z, _forwardDistance, _backwardDistance})
        if (!(std::fabs(v) < kSleepLimit)) return;
    float x = std::fabs(_position.x);
    VisibilityWatch::Box box{_position.z - _forwardDistance + kSleepMargin,
                             _position.z + _backwardDistance - kSleepMargin, x - kSideDistance + kSleepMargin,
                             x + kSideDistance - kSleepMargin};
    VisibilityWatch& watch = player->PartsWatch();
    if (!watch.Sleep(this, box)) return;
    _watch = &watch;
    setUpdatesPaused(true);
}

void DeactivatableObject::WakeUp() {
    _watch = nullptr;
    setUpdatesPaused(false);
}

void DeactivatableObject::LeaveWatch() {
    if (_watch) _watch->Wake(this);
}

void DeactivatableObject::SetTrackedTransform(Engine::Transform* transform, Engine::GameObject* model,
                                              float forwardDistance, float backwardDistance,
                                              bool portalObject) {
    LeaveWatch();
    _trackedTransform.Reset(transform);
    UnfollowModel();
    _model.Reset(model);
    FollowModel();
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
    LeaveWatch();
    _trackedTransform.Reset();
    if (!_resetModel) return;
    UnfollowModel();
    _model.Reset();
}

void DeactivatableObject::FollowModel() {
    _known = false;
    Engine::Transform* model = _model ? _model->transform() : nullptr;
    if (!_following || !model || model == transform()) return;
    model->AddFollower(this);
    _followedModel.Reset(model);
}

void DeactivatableObject::UnfollowModel() {
    _known = false;
    if (Engine::Transform* model = _followedModel.get()) model->RemoveFollower(this);
    _followedModel.Reset();
}

void DeactivatableObject::ChangeModelState(bool active) {
    _model->SetActive(active);
    if (OnChangedState.HasListeners()) OnChangedState.Invoke(active);
}

}  // namespace Vantora
