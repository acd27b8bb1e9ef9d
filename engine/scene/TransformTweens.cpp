/*
 * Builds tweens that carry one property of a transform, in world or local space, towards a given
 * end value. Each function picks a getter and a setter and hands them to Make, which guards both
 * with a weak handle and names the transform as the tween's target. World variants go through the
 * world pose accessors, local ones write the local value directly.
 */
#include "engine/scene/TransformTweens.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Engine::TransformTweens {

namespace {
template <typename T, typename Get, typename Set>
Tween Make(Transform* t, T end, float duration, Get get, Set set) {
    Ref<Transform> ref(t);
    // The lambdas keep the handle by value because the tween may outlive the transform; once it is
    // gone, reads give a default T and writes do nothing.
    return Tweens::To<T>([ref, get]() { return ref ? get(*ref) : T{}; },
                         [ref, set](T v) {
                             if (ref) set(*ref, v);
                         },
                         end, duration)
        .SetTarget(t);
}
}  // namespace

Tween Move(Transform* t, Vector3 end, float duration) {
    return Make(
        t, end, duration, [](Transform& x) { return x.position(); },
        [](Transform& x, Vector3 v) { x.setPosition(v); });
}

Tween MoveX(Transform* t, float end, float duration) {
    return Make(
        t, end, duration, [](Transform& x) { return x.position().x; },
        [](Transform& x, float v) {
            // y and z are read afresh at each write, so MoveX can run beside MoveY or MoveZ
            // without undoing their progress.
            Vector3 p = x.position();
            x.setPosition({v, p.y, p.z});
        });
}

Tween MoveY(Transform* t, float end, float duration) {
    return Make(
        t, end, duration, [](Transform& x) { return x.position().y; },
        [](Transform& x, float v) {
            Vector3 p = x.position();
            x.setPosition({p.x, v, p.z});
        });
}

Tween MoveZ(Transform* t, float end, float duration) {
    return Make(
        t, end, duration, [](Transform& x) { return x.position().z; },
        [](Transform& x, float v) {
            Vector3 p = x.position();
            x.setPosition({p.x, p.y, v});
        });
}

Tween LocalMove(Transform* t, Vector3 end, float duration) {
    return Make(
        t, end, duration, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, Vector3 v) { x.setLocalPosition(v); });
}

Tween Scale(Transform* t, Vector3 end, float duration) {
    return Make(
        t, end, duration, [](Transform& x) { return x.localScale(); },
        [](Transform& x, Vector3 v) { x.setLocalScale(v); });
}

Tween RotateQuaternion(Transform* t, Quaternion end, float duration) {
    return Make(
        t, end, duration, [](Transform& x) { return x.rotation(); },
        [](Transform& x, Quaternion q) { x.setRotation(q); });
}

Tween Rotate(Transform* t, Vector3 endEuler, float duration) {
    // Angles become a quaternion before tweening, so 370 degrees about one axis aims at the same
    // orientation as 10.
    return RotateQuaternion(t, Quaternion::Euler(endEuler), duration);
}

Tween LocalRotate(Transform* t, Vector3 endEuler, float duration) {
    return Make(
        t, Quaternion::Euler(endEuler), duration, [](Transform& x) { return x.localRotation(); },
        [](Transform& x, Quaternion q) { x.setLocalRotation(q); });
}

}  // namespace Engine::TransformTweens
