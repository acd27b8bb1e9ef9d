#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/flow/IGameStateTrackable.h"

namespace Engine {
class GameObject;
}

namespace Vantora {

// Shows its panel only in chosen game states. It listens from an object that stays active and
// switches the panel below it: a panel that switched its own object off would never hear the
// broadcast again and stay hidden for good.
class CrossPanel final : public Engine::Behaviour, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;
    std::vector<GameState> _gameStates;
    Engine::Ref<Engine::GameObject> _panel;

    template <typename V>
    void Fields(V& v) {
        v.Order("CrossPanel", _order);
        v("_gameStates", _gameStates);
        v("_panel", _panel);
        v.Check(_panel.get() != gameObject(), "_panel",
                "must be a child: the panel's own object would stop hearing the state changes");
    }

    int32_t Order() const override { return _order; }
    void SetGameState(GameState gameState) override;
};

}  // namespace Vantora
