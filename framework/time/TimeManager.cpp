#include "framework/time/TimeManager.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace AppCore {

ITimeManager* TimeManager::Instance = nullptr;

void TimeManager::Awake() {
    if (Instance && Instance != this) {
        Engine::Object::DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
    _lastTimeScale = Engine::Time::timeScale();
    _isPaused = _lastTimeScale == 0;
}

void TimeManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

float TimeManager::Timescale() const {
    return Engine::Time::timeScale();
}

void TimeManager::setTimescale(float value) {
    if (!std::isfinite(value) || value < 0) {
        Engine::Debug::LogError("TimeManager: time scale " + std::to_string(value) + " refused");
        return;
    }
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
