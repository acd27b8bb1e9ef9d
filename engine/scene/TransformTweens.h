#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

// Tween shortcuts for transforms. Each tween targets its transform (so Tweens::Kill(transform)
// stops it) and does nothing once the transform is destroyed.
namespace TransformTweens {

Tween Move(Transform* t, Vector3 end, float duration);
Tween MoveX(Transform* t, float end, float duration);
Tween MoveY(Transform* t, float end, float duration);
Tween MoveZ(Transform* t, float end, float duration);
Tween LocalMove(Transform* t, Vector3 end, float duration);
Tween Scale(Transform* t, Vector3 end, float duration);
// World rotation to these Euler angles, the shortest way round.
Tween Rotate(Transform* t, Vector3 endEuler, float duration);
Tween LocalRotate(Transform* t, Vector3 endEuler, float duration);
Tween RotateQuaternion(Transform* t, Quaternion end, float duration);

}  // namespace TransformTweens
}  // namespace Engine
