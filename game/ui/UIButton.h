#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/flow/GameState.h"

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace Vantora {

// The game's button: a click raises OnClick and sends its UI action to the state machine.
class UIButton : public Engine::Behaviour {
public:
    // Scene data
    UIButtonType _uiButtonType{};

    template <typename V>
    void Fields(V& v) {
        v("_uiButtonType", _uiButtonType);
    }

    Engine::Event<UIButton*> OnClick;

    // Visually and for touches; a disabled button stays visible, in its theme's disabled look where
    // it has one, else dimmed.
    virtual void SetActive(bool active);
    // As if it had been clicked.
    virtual void ActivateButton();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnClickListener();

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::EventHandle _listener = 0;
};

}  // namespace Vantora
