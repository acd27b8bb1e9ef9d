#include "game/player/WingBone.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace Vantora {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

float& Component(Vector3& v, int32_t axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

float& Component(Quaternion& q, int32_t axis) {
    return axis == 0 ? q.x : axis == 1 ? q.y : q.z;
}

// The axis component of the rotation by `degrees` about that one axis: sin of the half angle.
float AxisComponent(float degrees) {
    return std::sin(degrees * Engine::Mathf::Deg2Rad * 0.5f);
}

}  // namespace

float WingBone::Weight() const {
    return Engine::Mathf::Clamp01(_weight);
}

void WingBone::SaveDefaultData() {
    if (!_boneTransform) return;
    _defaultRotation = _boneTransform->localEulerAngles();
    // The target starts from the rest pose: a target of zeros but for one component is a half
    // turn, which a fast bone would flip to.
    _nextRotation = _boneTransform->localRotation();
    float e = Component(_defaultRotation, _rotationAxis);
    float r = Engine::Random::Range(_minNoise, _maxNoise);
    Component(_nextRotation, _rotationAxis) = AxisComponent(r * (e > 0 ? -1.0f : 1.0f));
}

void WingBone::WindEffect(float deltaTime) {
    if (_hardMount || !_boneTransform) return;
    Engine::Transform* bone = _boneTransform.get();
    Vector3 euler = bone->localEulerAngles();
    float e = Component(euler, _rotationAxis);
    if (e > 180.0f) e = 360.0f - e;
    if (std::fabs(std::fabs(AxisComponent(e)) - std::fabs(Component(_nextRotation, _rotationAxis))) <= 0.1f) {
        _nextRotation = bone->localRotation();
        // Angles read in 0..360 are above 0 for every pose but exactly 0: targets lean negative.
        float e2 = Component(euler, _rotationAxis);
        float r = Engine::Random::Range(_minNoise, _maxNoise);
        Component(_nextRotation, _rotationAxis) =
            AxisComponent((e2 > 0 ? -1.0f : 1.0f) * r * (1.0f - _weight));
    }
    bone->setLocalRotation(Quaternion::Lerp(bone->localRotation(), _nextRotation, _rotationRate * deltaTime));
}

void WingBone::ResetToDefaults() {
    if (_boneTransform) _boneTransform->setLocalEulerAngles(_defaultRotation);
}

}  // namespace Vantora
