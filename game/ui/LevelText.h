#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/flow/IGameStateTrackable.h"

namespace Engine {
class Text;
}

namespace Vantora {

// "LEVEL N" on its own text, the level shown to the player (saved level + 1).
class LevelText final : public Engine::Behaviour, public IGameStateTrackable {
public:
    int32_t Order() const override { return 5; }
    void SetGameState(GameState gameState) override;
    void UpdateText();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    Engine::Ref<Engine::Text> _text;
};

// "LEVEL N COMPLETED!" on the win page, N being the level just won.
class LevelCompletedText final : public Engine::Behaviour, public IGameStateTrackable {
public:
    // Scene data
    Engine::Ref<Engine::Text> _levelCompletedText;

    template <typename V>
    void Fields(V& v) {
        v("_levelCompletedText", _levelCompletedText);
    }

    int32_t Order() const override { return 0; }
    void SetGameState(GameState gameState) override;
};

}  // namespace Vantora
