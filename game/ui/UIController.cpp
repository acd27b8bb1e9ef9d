#include "game/ui/UIController.h"

namespace Vantora {

UIController* UIController::Instance = nullptr;

void UIController::Awake() {
    if (Instance && Instance != this) {
        Engine::Object::DestroyImmediate(this);
        return;
    }
    Instance = this;
}

void UIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace Vantora
