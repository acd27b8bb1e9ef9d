#pragma once

#include "engine/scene/Object.h"
#include "game/ui/UIButton.h"

namespace Engine {
class Button;
}

namespace Vantora {

// The main menu's leaderboard button: dimmed and untouchable until the game services have signed
// in; a click opens the leaderboards (or starts sign-in). It sends no UI action.
class LeadeboardsButton final : public UIButton {
public:
    void Awake() override;
    void Start() override;
    // Replaces the button's own: no UI action is sent for it.
    void OnEnable() override;
    void OnDisable() override {}
    void OnDestroy() override;

    void Initialize(bool active);
    // Half opacity and untouchable when false.
    void SetActive(bool active) override;
    bool Active() const { return _active; }

private:
    Engine::Ref<Engine::Button> _engineButton;
    bool _active = false;
};

}  // namespace Vantora
