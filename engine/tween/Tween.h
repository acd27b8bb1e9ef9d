#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops alternate direction: there, back, there, ...
};

// The shared state of one tween: timing, loops, ease and callbacks. Value tweens derive from it
// (Tweens.h) and supply Begin and Apply; a plain TweenCore animates nothing and serves delayed
// calls. Only the TweenManager advances it; code holds a Tween handle.
class TweenCore {
public:
    explicit TweenCore(float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

protected:
    // Once, when the delay is over and before the first Apply: read the start value.
    virtual void Begin() {}
    // Sets the animated value at eased progress e (0 = start, 1 = end; Back and Elastic overshoot).
    virtual void Apply(float /*e*/) {}
    // The tween is dead and out of its manager: drop the callables (they may hold handles to it).
    virtual void Release() {}
    bool IsRelative() const { return _relative; }

private:
    friend class Tween;
    friend class TweenManager;

    void Advance(float deltaTime, float unscaledDeltaTime);
    void Kill(bool complete);
    void Start();
    void Finish();
    void ReleaseAll();
    // Eased progress of the last moment of the last loop: 0 when an even yoyo ends back at the start.
    float FinalProgress() const;
    bool LoopsForever() const { return _loops < 0; }

    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
    const void* _target = nullptr;
    double _elapsed = 0.0;       // time played since the start, over all loops
    double _delayElapsed = 0.0;  // time waited so far
    float _duration;             // of one loop
    float _delay = 0.0f;
    int _loops = 1;  // -1: forever
    Ease _ease = Ease::OutQuad;
    LoopType _loopType = LoopType::Restart;
    bool _ignoreTimeScale = false;
    bool _relative = false;
    bool _paused = false;
    bool _started = false;
    bool _active = true;
};

// A cheap, copyable handle to one tween. A default-constructed handle, or one whose tween has
// completed or was killed, is safe to use: it reads as inactive and every operation does nothing.
// Setters return the handle, so calls chain: Tweens::To(...).SetEase(Ease::Linear).SetLoops(-1).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween SetEase(Ease ease) const;
    // loops: how many times to play (-1 forever; 0 counts as 1).
    Tween SetLoops(int loops, LoopType loopType = LoopType::Restart) const;
    // true: advance by unscaled time, so the tween runs at time scale 0.
    Tween SetUpdate(bool ignoreTimeScale) const;
    // Seconds to wait before starting; the start value is read when the wait is over.
    Tween SetDelay(float seconds) const;
    // For Tweens::Kill(target) and Tweens::IsTweening(target); never dereferenced.
    Tween SetTarget(const void* target) const;
    // The end value is an offset from the start value (for rotations: a rotation applied after it).
    // Takes effect only before the tween starts.
    Tween SetRelative(bool relative = true) const;
    // After every value change, the last one included.
    Tween OnUpdate(std::function<void()> callback) const;
    // Once, after the end of the last loop, or on Kill(true) / Complete().
    Tween OnComplete(std::function<void()> callback) const;

    // Stops the tween. complete = first jump to the end value and run OnComplete once; otherwise
    // OnComplete never runs.
    void Kill(bool complete = false) const;
    // Kill(true).
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    // From creation until it completes or is killed (waiting and paused tweens are active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds played since the start (after the delay), over all loops.
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const;
    const void* Target() const;

    bool operator==(const Tween& other) const { return _core == other._core; }

private:
    std::shared_ptr<TweenCore> _core;
};

}  // namespace Engine
