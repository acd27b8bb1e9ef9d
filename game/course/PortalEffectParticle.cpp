/*
 * Grows and shrinks a model held in front of the camera. Scale puts the size at zero and starts a
 * tween on the transform. LateUpdate reads that size, switches the model to match and, while there
 * is any, turns it and keeps it ahead of the camera.
 */
#include "game/course/PortalEffectParticle.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Vantora {

Engine::Tween NullPortalEffect::Scale(float, float duration) {
    return Engine::Tweens::DelayedCall(
        duration, [] {}, false);
}

void PortalEffectParticle::Awake() {
    if (!Instance.Claim(*this, AppCore::DuplicateRemoval::Component, AppCore::InstanceLifetime::Scene))
        return;
    transform()->setLocalScale(Engine::Vector3::zero());
    if (_model) _model->SetActive(false);
}

void PortalEffectParticle::OnDestroy() {
    Engine::Tweens::Kill(transform());
}

// Hidden, it costs one check a frame.
void PortalEffectParticle::LateUpdate() {
    bool shown = transform()->localScale().x > 0.0f;
    if (_model && _model->activeSelf() != shown) _model->SetActive(shown);
    if (!shown) return;
    // Wraps the angle within one turn: 350 degrees plus 0.1 s at 180 a second is 368, kept as 8.
    _angle = Engine::Mathf::Repeat(_angle + _spinSpeed * Engine::Time::deltaTime(), 360.0f);
    Follow();
}

void PortalEffectParticle::Follow() {
    if (!_camera) return;
    transform()->setPosition(_camera->position() + _camera->forward() * _distanceFromCamera);
    transform()->setRotation(_camera->rotation() * Engine::Quaternion::Euler(0.0f, 0.0f, _angle));
}

Engine::Tween PortalEffectParticle::Scale(float val, float duration) {
    // An older tween left running would write its own size over the zero set next.
    Engine::Tweens::Kill(transform());
    transform()->setLocalScale(Engine::Vector3::zero());
    if (val > 0.0f) {
        if (_model) _model->SetActive(true);
        // Placed at once, so the model does not first show where the camera was before.
        Follow();
    }
    return Engine::TransformTweens::Scale(transform(), Engine::Vector3::one() * val, duration);
}

}  // namespace Vantora
