#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class GameObject;
}

namespace Vantora {

// The operations of panels that a control in the scene calls on click.
enum class UIControlCall : int32_t {
    OpenSettings,   // UISettings.SetActiveSettings(true)
    CloseSettings,  // UISettings.SetActiveSettings(false)
    ExitToMenu,     // PausePanel.ExitToMenu()
    Confirm,        // ShopConfirmation.Confirm()
    Decline,        // ShopConfirmation.Decline()
    AskQuit,        // QuitPrompt.Ask()
};

inline constexpr Engine::EnumName<UIControlCall> kUIControlCallNames[] = {
    {"OpenSettings", UIControlCall::OpenSettings}, {"CloseSettings", UIControlCall::CloseSettings},
    {"ExitToMenu", UIControlCall::ExitToMenu},     {"Confirm", UIControlCall::Confirm},
    {"Decline", UIControlCall::Decline},           {"AskQuit", UIControlCall::AskQuit}};
inline std::span<const Engine::EnumName<UIControlCall>> EnumNames(UIControlCall) {
    return kUIControlCallNames;
}

// Binds a control's click to one operation of a panel elsewhere on the canvas.
class UIControlBinding final : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    // Scene data
    UIControlCall _call{};
    Engine::Ref<Engine::GameObject> _target;

    template <typename V>
    void Fields(V& v) {
        v("_call", _call);
        v("_target", _target);
    }

    void OnPointerClick(const Engine::PointerEventData& event) override;
};

}  // namespace Vantora
