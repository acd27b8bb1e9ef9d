#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

// How a type is tweened: Lerp blends without clamping (Back and Elastic overshoot past 0 and 1) and
// Add applies a relative end value. Specialise it to tween another type with Tweens::To.
template <typename T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Lerp(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }
    static float Add(float a, float b) { return a + b; }
};

template <>
struct TweenValue<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
};

template <>
struct TweenValue<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
};

template <>
struct TweenValue<Vector4> {
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 Add(Vector4 a, Vector4 b) { return a + b; }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(Color a, Color b) { return a + b; }
};

template <>
struct TweenValue<Quaternion> {
    // The spherical blend along the shorter arc, with the arc worked out once per tween;
    // t outside [0, 1] keeps turning past the ends.
    class Path {
    public:
        Path(Quaternion from, Quaternion to);
        Quaternion At(float t) const;

    private:
        Quaternion _from, _to;
        float _cos = 1.0f;  // of the arc's half-angle theta
        float _theta = 0.0f;
        float _invSin = 0.0f;  // 1 / sin(theta); 0: nearly equal, blend linearly
    };
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Path(a, b).At(t); }
    // A relative rotation is applied after the start rotation.
    static Quaternion Add(Quaternion a, Quaternion b) { return a * b; }
};

namespace TweenDetail {
// The blend from one value to another. A TweenValue<T> may define its own `Path` (constructed from
// the start and end values, with `T At(float t) const`) when a blend has set-up work worth doing once
// per tween; otherwise its Lerp is used.
template <typename T>
struct LerpPath {
    LerpPath(T from, T to) : _from(from), _to(to) {}
    T At(float t) const { return TweenValue<T>::Lerp(_from, _to, t); }

private:
    T _from, _to;
};
template <typename T>
struct PathOf {
    using type = LerpPath<T>;
};
template <typename T>
requires requires {
    typename TweenValue<T>::Path;
}
struct PathOf<T> {
    using type = typename TweenValue<T>::Path;
};
}  // namespace TweenDetail

// A tween of one value through a getter and a setter. The start value is read from the getter when
// the tween starts (after its delay).
template <typename T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : TweenCore(duration),
          _getter(std::move(getter)),
          _setter(std::move(setter)),
          _end(end),
          _path(end, end) {}

protected:
    void Begin() override {
        T start = _getter ? _getter() : _end;
        _path = Path(start, IsRelative() ? TweenValue<T>::Add(start, _end) : _end);
    }
    void Apply(float e) override {
        if (_setter) _setter(_path.At(e));
    }
    void Release() override {
        _getter = nullptr;
        _setter = nullptr;
    }

private:
    using Path = typename TweenDetail::PathOf<T>::type;
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;      // as given (an offset when relative)
    Path _path;  // from the start value, read when the tween starts, to the absolute end value
};

// The tween library's face; everything goes to TweenManager::Current().
struct Tweens {
    // Animates from getter() (read when the tween starts) to `end` over `duration` seconds,
    // passing each value to `setter`. T is float, Vector2, Vector3, Vector4, Color or Quaternion
    // (or any type with a TweenValue specialisation), taken from `end`.
    template <typename T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        TweenManager* manager = TweenManager::Current();
        if (!manager) {
            Debug::LogError("Tweens::To: no current TweenManager; tween skipped");
            return {};
        }
        if (!setter) {
            Debug::LogError("Tweens::To: empty setter; tween skipped");
            return {};
        }
        return manager->Add(
            std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
    }

    // Runs `callback` once after `seconds` (its OnComplete). Real time by default, so it runs
    // through a pause; ignoreTimeScale = false counts game time.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = true);

    // Kills the tweens with this target; answers how many.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target, bool alsoCheckPlaying = false);
};

}  // namespace Engine
