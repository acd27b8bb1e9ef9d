#pragma once

#include "engine/scene/Component.h"
#include "framework/services/ServiceInstance.h"
#include "framework/time/ITimeManager.h"

namespace AppCore {

class TimeManager final : public Engine::Component, public ITimeManager {
public:
    static inline ServiceInstance<ITimeManager, NullTimeManager> Instance;

    void Awake() override;

    float LastTimeScale() const override { return _lastTimeScale; }
    float Timescale() const override;
    // A negative or non-finite scale is refused with an error: it would freeze or corrupt game time.
    void setTimescale(float value) override;
    bool IsPaused() const override { return _isPaused; }
    void setIsPaused(bool value) override;
    Engine::Event<bool>& OnPauseEvent() override { return _onPauseEvent; }
    Engine::Event<float>& OnTimescaleChangedEvent() override { return _onTimescaleChangedEvent; }

private:
    bool _isPaused = false;
    float _lastTimeScale = 1.0f;
    Engine::Event<bool> _onPauseEvent;
    Engine::Event<float> _onTimescaleChangedEvent;
};

}  // namespace AppCore
