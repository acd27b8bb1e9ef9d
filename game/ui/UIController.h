#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/services/ServiceInstance.h"
#include "game/ui/IUIController.h"

namespace Vantora {

// Owns the pages and switches between them. One per scene: it goes with its scene, and a second
// one removes its whole scene object.
class UIController : public Engine::Behaviour, public IUIController {
public:
    static inline AppCore::ServiceInstance<IUIController, NullUIController> Instance;

protected:
    void Awake() override;
};

}  // namespace Vantora
