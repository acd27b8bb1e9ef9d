#include "game/ui/UIController.h"

namespace Vantora {

void UIController::Awake() {
    Instance.Claim(*this, AppCore::DuplicateRemoval::SceneObject, AppCore::InstanceLifetime::Scene);
}

}  // namespace Vantora
