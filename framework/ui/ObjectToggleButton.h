#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class GameObject;
}

namespace AppCore {

// Shows its object when hidden and hides it when shown, on every tap.
class ObjectToggleButton final : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    // Scene data
    Engine::Ref<Engine::GameObject> _goToActivate;

    template <typename V>
    void Fields(V& v) {
        v("_goToActivate", _goToActivate);
    }

    void OnPointerClick(const Engine::PointerEventData& event) override;
};

}  // namespace AppCore
