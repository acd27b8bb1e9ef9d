#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/flow/IGameStateTrackable.h"

namespace Engine {
class Text;
}

namespace Vantora {

// The menu's level counter, written once at start; later levels show through the level text.
class MainMenu final : public Engine::Behaviour, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;
    Engine::Ref<Engine::Text> _levelCounterText;

    template <typename V>
    void Fields(V& v) {
        v.Order("MainMenu", _order);
        v("_levelCounterText", _levelCounterText);
    }

    int32_t Order() const override { return _order; }
    void SetGameState(GameState) override {}
    void Start() override;
    void SetupLevelData();
};

}  // namespace Vantora
