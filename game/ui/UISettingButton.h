#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/ui/SettingsButtonType.h"

namespace Engine {
class Button;
}

namespace Vantora {

class Toggle;

// One settings row: its switch mirrors a saved player setting and a click flips it.
class UISettingButton final : public Engine::Behaviour {
public:
    // Scene data
    SettingsButtonType _settingsButtonType{};
    Engine::Ref<Toggle> _toggle;
    // The vibration row hides itself unless a game controller that can rumble is connected.
    bool _hideVibration = true;

    template <typename V>
    void Fields(V& v) {
        v("_settingsButtonType", _settingsButtonType);
        v("_toggle", _toggle);
        v.Optional("_hideVibration", _hideVibration);
    }

    void ToggleSettings();
    // A game controller that can rumble is connected.
    static bool VibrationAvailable();
    void UpdateData(bool immediate);

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    bool Value() const;
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Vantora
