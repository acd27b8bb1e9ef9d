#include "engine/tween/Tween.h"

#include <cmath>

namespace Engine {

namespace {
// Frame times are floats summed in double; this keeps a run of 1/60 s frames from missing the
// end of a tween by a rounding error.
constexpr double EndTolerance = 1e-6;
}  // namespace

TweenCore::TweenCore(float duration) : _duration(duration > 0.0f ? duration : 0.0f) {}

void TweenCore::Advance(float deltaTime, float unscaledDeltaTime) {
    if (!_active || _paused) return;
    double step = _ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (!(step > 0.0)) step = 0.0;

    if (!_started) {
        _delayElapsed += step;
        if (_delayElapsed + EndTolerance < _delay) return;
        // What is left of this frame after the delay counts towards the tween.
        step = std::fmax(0.0, _delayElapsed - _delay);
        Start();
        if (!_active) return;
    }

    _elapsed += step;
    bool finished = false;
    double fraction;  // progress within the current loop
    long long loop;   // index of the current loop
    if (_duration <= 0.0f) {
        finished = !LoopsForever();
        loop = LoopsForever() ? 0 : _loops - 1;
        fraction = 1.0;
    } else if (!LoopsForever() && _elapsed + EndTolerance >= static_cast<double>(_duration) * _loops) {
        finished = true;
        loop = _loops - 1;
        fraction = 1.0;
    } else {
        double loops = std::floor(_elapsed / _duration);
        loop = static_cast<long long>(loops);
        fraction = (_elapsed - loops * _duration) / _duration;
    }
    bool backwards = _loopType == LoopType::Yoyo && (loop % 2) == 1;
    float t = static_cast<float>(fraction);
    Apply(backwards ? Evaluate(_ease, 1.0f - t) : Evaluate(_ease, t));
    if (_onUpdate) {
        // Held aside while it runs, so the callback may replace itself without being destroyed.
        auto callback = std::move(_onUpdate);
        _onUpdate = nullptr;
        callback();
        if (!_onUpdate) _onUpdate = std::move(callback);
    }
    // OnUpdate may have killed or completed this tween already.
    if (finished && _active) Finish();
}

void TweenCore::Kill(bool complete) {
    if (!_active) return;
    if (!complete) {
        _active = false;
        return;
    }
    if (!_started) Start();
    Apply(FinalProgress());
    Finish();
}

void TweenCore::Start() {
    _started = true;
    Begin();
}

void TweenCore::Finish() {
    // Inactive before the callback, so a callback that kills or completes this tween does nothing.
    _active = false;
    auto callback = std::move(_onComplete);
    _onComplete = nullptr;
    if (callback) callback();
}

void TweenCore::ReleaseAll() {
    _onUpdate = nullptr;
    _onComplete = nullptr;
    Release();
}

float TweenCore::FinalProgress() const {
    bool endsAtStart = _loopType == LoopType::Yoyo && !LoopsForever() && _loops % 2 == 0;
    return endsAtStart ? 0.0f : 1.0f;
}

// Setters change only a live tween, so a dead one never takes a callback that could keep it alive.

Tween Tween::SetEase(Ease ease) const {
    if (IsActive()) _core->_ease = ease;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType loopType) const {
    if (IsActive()) {
        _core->_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _core->_loopType = loopType;
    }
    return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
    if (IsActive()) _core->_ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (IsActive()) _core->_delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween Tween::SetTarget(const void* target) const {
    if (IsActive()) _core->_target = target;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (IsActive()) _core->_relative = relative;
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (IsActive()) _core->_onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (IsActive()) _core->_onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    if (_core) _core->Kill(complete);
}

void Tween::Pause() const {
    if (_core) _core->_paused = true;
}

void Tween::Play() const {
    if (_core) _core->_paused = false;
}

bool Tween::IsActive() const {
    return _core && _core->_active;
}

bool Tween::IsPlaying() const {
    return IsActive() && !_core->_paused;
}

float Tween::Elapsed() const {
    return _core ? static_cast<float>(_core->_elapsed) : 0.0f;
}

float Tween::Duration() const {
    return _core ? _core->_duration : 0.0f;
}

const void* Tween::Target() const {
    return _core ? _core->_target : nullptr;
}

}  // namespace Engine
