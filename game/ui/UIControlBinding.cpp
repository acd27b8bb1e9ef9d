/*
 * Forwards a click on a scene control to one method of a panel. The call chosen in the scene data
 * picks the component type to look for on the target, and the method runs only if that component
 * is found.
 */
#include "game/ui/UIControlBinding.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/ui/PausePanel.h"
#include "game/ui/QuitPrompt.h"
#include "game/ui/ShopConfirmation.h"
#include "game/ui/UISettings.h"

namespace Vantora {

namespace {
// A missing target and a missing component end alike: an error in the log and null, which makes
// the caller skip its call.
template <typename T>
T* On(Engine::GameObject* target) {
    T* found = target ? target->GetComponent<T>() : nullptr;
    if (!found) Engine::Debug::LogError("Vantora: a control's target has no component for its call");
    return found;
}
}  // namespace

void UIControlBinding::OnPointerClick(const Engine::PointerEventData&) {
    Engine::GameObject* target = _target.get();
    switch (_call) {
        case UIControlCall::OpenSettings:
        case UIControlCall::CloseSettings:
            // Both calls share one branch; the comparison yields true for OpenSettings and false
            // for CloseSettings.
            if (auto* settings = On<UISettings>(target))
                settings->SetActiveSettings(_call == UIControlCall::OpenSettings);
            break;
        case UIControlCall::ExitToMenu:
            if (auto* pause = On<PausePanel>(target)) pause->ExitToMenu();
            break;
        case UIControlCall::Confirm:
            if (auto* dialog = On<ShopConfirmation>(target)) dialog->Confirm();
            break;
        case UIControlCall::Decline:
            if (auto* dialog = On<ShopConfirmation>(target)) dialog->Decline();
            break;
        case UIControlCall::AskQuit:
            if (auto* prompt = On<QuitPrompt>(target)) prompt->Ask();
            break;
    }
}

}  // namespace Vantora
