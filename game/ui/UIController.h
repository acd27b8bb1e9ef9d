#pragma once

#include "engine/scene/Behaviour.h"
#include "game/ui/PageType.h"

namespace Vantora {

// Owns the pages and switches between them. The pages themselves arrive with the UI canvas;
// until a controller is in the scene, Instance is none and page requests are skipped.
class UIController : public Engine::Behaviour {
public:
    static UIController* Instance;

    // True when the switch was taken and done; false when refused.
    virtual bool SetPage(PageType pageType) = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Vantora
