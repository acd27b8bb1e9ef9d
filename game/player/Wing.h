#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/player/WingBone.h"

namespace Vantora {

// Makes the wing bones flutter in the wind in every state; a new level puts them back at rest.
class Wing final : public Engine::Behaviour, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;
    std::vector<WingBone> _wingBones;

    template <typename V>
    void Fields(V& v) {
        v.Order("Wing", _order);
        v("_wingBones", _wingBones);
    }

    int32_t Order() const override { return _order; }

    void Start() override;
    void Update() override;

    void SetGameState(GameState gameState) override;
    void UpdateWings(float deltaTime);
    void ResetToDefaults();
};

}  // namespace Vantora
