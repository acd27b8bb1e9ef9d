#include "game/ui/QuitPrompt.h"

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ShopConfirmation.h"

namespace Vantora {

void QuitPrompt::Ask() {
    if (!_confirmation || Asking()) return;
    // The dialog's own texts ask the question; nothing is bought.
    _confirmation->BuyProduct([] { Engine::Application::Quit(); }, "", "");
}

bool QuitPrompt::Asking() const {
    if (!_confirmation) return false;
    Engine::GameObject* dialog = _confirmation->gameObject();
    // Shown from the moment it starts to slide in.
    Engine::CanvasGroup::Effect groups = Engine::CanvasGroup::Resolve(dialog);
    return dialog->activeInHierarchy() && groups.blocksRaycasts && groups.alpha > 0;
}

}  // namespace Vantora
