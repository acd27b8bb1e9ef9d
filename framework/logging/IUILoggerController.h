#pragma once

#include "engine/core/Event.h"

namespace AppCore {

class IUILoggerController {
public:
    virtual ~IUILoggerController() = default;
    // Whether the engine's log is followed and shown on screen.
    virtual bool IsSubscribed() const = 0;
    virtual void setIsSubscribed(bool value) = 0;
    // Raised with the new value when IsSubscribed changes.
    virtual Engine::Event<bool>& OnSubscribedEvent() = 0;
};

// Answers while no on-screen log is registered: nothing is followed, and switching it on is ignored.
class NullUILoggerController final : public IUILoggerController {
public:
    bool IsSubscribed() const override { return false; }
    void setIsSubscribed(bool) override {}
    Engine::Event<bool>& OnSubscribedEvent() override { return _onSubscribedEvent; }

private:
    Engine::Event<bool> _onSubscribedEvent;
};

}  // namespace AppCore
