#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {
class GameObject;
}

namespace Vantora {

// Which controls of a page the desktop keys press: Space/Enter the first usable of its primary ones,
// Escape its way back.
class PageKeys final : public Engine::Behaviour {
public:
    // Scene data
    std::vector<Engine::Ref<Engine::GameObject>> _primary;
    Engine::Ref<Engine::GameObject> _back;
    // Escape on this page ends the program (the menu).
    bool _backQuits = false;

    template <typename V>
    void Fields(V& v) {
        v.Optional("_primary", _primary);
        v.Optional("_back", _back);
        v.Optional("_backQuits", _backQuits);
    }
};

}  // namespace Vantora
