#pragma once

#include "engine/scene/Object.h"
#include "game/ui/UIPanel.h"

namespace Engine {
class Button;
}

namespace Vantora {

// The pause panel: game time stands still from its show until its popup has slid out again.
class PausePanel final : public UIPanel {
public:
    // Scene data
    Engine::Ref<Engine::Button> _closeSettingsButton;
    Engine::Ref<Engine::Button> _closeSettingsButtonLarge;
    Engine::Ref<Engine::Button> _openSettingsButton;

    template <typename V>
    void Fields(V& v) {
        v.Optional("_closeSettingsButton", _closeSettingsButton);
        v.Optional("_closeSettingsButtonLarge", _closeSettingsButtonLarge);
        v.Optional("_openSettingsButton", _openSettingsButton);
        UIPanel::Fields(v);
    }

    // Visible and taking touches.
    bool Active();
    void ExitToMenu();

    void Start() override;

protected:
    using UIPanel::SetPanelActive;
    void SetPanelActive(bool active) override;
    void ShowAnimationCompleted() override { UIPanel::ShowAnimationCompleted(); }
    void HideAnimationCompleted() override;

private:
    void SettingsButtonClicked();
};

}  // namespace Vantora
