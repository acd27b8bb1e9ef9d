#pragma once

#include "game/ui/PageType.h"

namespace Vantora {

// Page requests, as the state machine makes them (UIController::Instance).
class IUIController {
public:
    virtual ~IUIController() = default;
    // True when the switch was taken and done; false when refused.
    virtual bool SetPage(PageType pageType) = 0;
    // The page requested last.
    virtual PageType CurrentPage() const = 0;
};

// Answers while no page controller is in the scene: every request is refused.
class NullUIController final : public IUIController {
public:
    bool SetPage(PageType) override { return false; }
    PageType CurrentPage() const override { return PageType::MainMenu; }
};

}  // namespace Vantora
