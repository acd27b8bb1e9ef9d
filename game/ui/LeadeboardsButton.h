#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {
class Button;
}

namespace Vantora {

// The main menu's leaderboard button: dimmed and untouchable until the game services have signed
// in; a click opens the leaderboards (or starts sign-in). It sends no UI action.
class LeadeboardsButton final : public Engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Initialize(bool active);
    // Half opacity and untouchable when false.
    void SetActive(bool active);
    bool Active() const { return _active; }

private:
    Engine::Ref<Engine::Button> _button;
    bool _active = false;
};

}  // namespace Vantora
