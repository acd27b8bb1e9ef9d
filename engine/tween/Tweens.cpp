/*
 * Holds the quaternion blend and the static calls that forward to the current TweenManager.
 * Without a manager, the kills answer 0 and IsTweening answers false.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

namespace Engine {

TweenValue<Quaternion>::Path::Path(Quaternion from, Quaternion to) : _from(from), _to(to) {
    float d = Quaternion::Dot(from, to);
    if (d < 0.0f) {  // the shorter arc
        // q and -q are the same rotation, so flipping the end's sign shortens the arc without
        // changing where it ends.
        _to = {-to.x, -to.y, -to.z, -to.w};
        d = -d;
    }
    _cos = d;
    // Keeps acos below 1 and sin(_theta) away from 0; otherwise _invSin stays 0, which At takes as
    // the sign to blend linearly.
    if (d < 0.9995f) {
        _theta = std::acos(d);
        _invSin = 1.0f / std::sin(_theta);
    }
}

Quaternion TweenValue<Quaternion>::Path::At(float t) const {
    float wa, wb;
    if (_invSin == 0.0f) {
        // Nearly equal: the normalised linear blend is as good and avoids dividing by sin(0).
        wa = 1.0f - t;
        wb = t;
    } else {
        // sin((1 - t) theta) = sin(theta) cos(t theta) - cos(theta) sin(t theta)
        float s = std::sin(t * _theta), c = std::cos(t * _theta);
        wb = s * _invSin;
        // Equals sin((1 - t) theta) / sin(theta), saving a second sine. For theta = 60 degrees and
        // t = 0.5, both weights come to about 0.577.
        wa = c - _cos * wb;
    }
    const Quaternion& a = _from;
    const Quaternion& b = _to;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        Debug::LogError("Tweens::DelayedCall: no current TweenManager; call skipped");
        return {};
    }
    // The wait is the tween's duration, not its delay: a plain TweenCore animates nothing, so
    // reaching its end just runs OnComplete.
    return manager->Add(std::make_shared<TweenCore>(seconds))
        .SetEase(Ease::Linear)
        .SetUpdate(ignoreTimeScale)
        .OnComplete(std::move(callback));
}

int Tweens::Kill(const void* target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const void* target, bool alsoCheckPlaying) {
    TweenManager* manager = TweenManager::Current();
    return manager && manager->IsTweening(target, alsoCheckPlaying);
}

}  // namespace Engine
