#pragma once

#include <string_view>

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
    // Shows one line on screen whether or not the log is followed.
    virtual void Notice(std::string_view text) = 0;
};

// Answers while no on-screen log is registered: nothing is followed, and switching it on is ignored.
class NullUILoggerController final : public IUILoggerController {
public:
    bool IsSubscribed() const override { return false; }
    void setIsSubscribed(bool) override {}
    Engine::Event<bool>& OnSubscribedEvent() override { return _onSubscribedEvent; }
    void Notice(std::string_view) override {}

private:
    Engine::Event<bool> _onSubscribedEvent;
};

}  // namespace AppCore
