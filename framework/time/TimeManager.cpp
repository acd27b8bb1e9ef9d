/*
 * Keeps the chosen scale and the pause flag apart, so that pausing never loses the scale. Awake
 * takes both from the engine once the claim succeeds. After that, each setter updates the engine
 * before it raises its event.
 */
#include "framework/time/TimeManager.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace AppCore {

float NullTimeManager::Timescale() const {
    return Engine::Time::timeScale();
}

void TimeManager::Awake() {
    if (!Instance.Claim(*this, DuplicateRemoval::SceneObject)) return;
    _lastTimeScale = Engine::Time::timeScale();
    _isPaused = _lastTimeScale == 0;
}

float TimeManager::Timescale() const {
    return Engine::Time::timeScale();
}

void TimeManager::setTimescale(float value) {
    if (!std::isfinite(value) || value < 0) {
        Engine::Debug::LogError("TimeManager: time scale " + std::to_string(value) + " refused");
        return;
    }
    // During a pause only the stored value changes: setting 2 leaves the engine at 0, and resuming
    // then writes 2.
    if (!_isPaused) Engine::Time::setTimeScale(value);
    _lastTimeScale = value;
    if (_onTimescaleChangedEvent.HasListeners()) _onTimescaleChangedEvent.Invoke(value);
}

void TimeManager::setIsPaused(bool value) {
    _isPaused = value;
    Engine::Time::setTimeScale(value ? 0.0f : _lastTimeScale);
    if (_onPauseEvent.HasListeners()) _onPauseEvent.Invoke(value);
}

}  // namespace AppCore
