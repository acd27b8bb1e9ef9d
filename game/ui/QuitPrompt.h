#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Vantora {

class ShopConfirmation;

// Asks "Quit?" with the confirmation dialog before the program ends (the menu's QUIT button and
// Escape on the menu).
class QuitPrompt final : public Engine::Behaviour {
public:
    // Scene data
    Engine::Ref<ShopConfirmation> _confirmation;

    template <typename V>
    void Fields(V& v) {
        v("_confirmation", _confirmation);
    }

    void Ask();
    bool Asking() const;
};

}  // namespace Vantora
