/*
 * Passes a click on as a page request, which the controller may refuse.
 */
#include "game/ui/UIPageButton.h"

#include "engine/core/Log.h"
#include "game/ui/UIController.h"

namespace Vantora {

void UIPageButton::OnPointerClick(const Engine::PointerEventData&) {
    Click();
}

void UIPageButton::Click() {
    if (UIController::Instance->SetPage(_page)) Engine::Debug::Log("Pew");
}

}  // namespace Vantora
