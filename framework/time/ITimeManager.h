#pragma once

#include "engine/core/Event.h"

namespace AppCore {

// The one owner of the engine's time scale: keeps the chosen scale and the pause flag apart.
class ITimeManager {
public:
    virtual ~ITimeManager() = default;
    // The chosen scale, restored on resume.
    virtual float LastTimeScale() const = 0;
    // The engine's current scale (0 while paused). A new scale set during a pause applies on resume.
    virtual float Timescale() const = 0;
    virtual void setTimescale(float value) = 0;
    virtual bool IsPaused() const = 0;
    virtual void setIsPaused(bool value) = 0;
    // Raised on every write of IsPaused, with the new value, even when it did not change.
    virtual Engine::Event<bool>& OnPauseEvent() = 0;
    // Raised on every accepted write of Timescale, with the new value.
    virtual Engine::Event<float>& OnTimescaleChangedEvent() = 0;
};

// Answers while no time service is registered: the engine's scale as it stands, and nobody to
// change it; writes are ignored and the events never raised.
class NullTimeManager final : public ITimeManager {
public:
    float LastTimeScale() const override { return Timescale(); }
    float Timescale() const override;
    void setTimescale(float) override {}
    bool IsPaused() const override { return Timescale() == 0; }
    void setIsPaused(bool) override {}
    Engine::Event<bool>& OnPauseEvent() override { return _onPauseEvent; }
    Engine::Event<float>& OnTimescaleChangedEvent() override { return _onTimescaleChangedEvent; }

private:
    Engine::Event<bool> _onPauseEvent;
    Engine::Event<float> _onTimescaleChangedEvent;
};

}  // namespace AppCore
