/*
 * Ties one switch to one saved player setting, picked by _settingsButtonType. A click runs
 * ToggleSettings, which reads the setting, saves its opposite and redraws through UpdateData.
 * Nothing is cached here: each redraw reads PlayerData again. Start and OnEnable set the switch at
 * once, and a click uses the other, non-immediate call.
 */
#include "game/ui/UISettingButton.h"

#include "engine/input/Gamepad.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/score/PlayerData.h"
#include "game/ui/Toggle.h"

namespace Vantora {

void UISettingButton::Awake() {
    _button.Reset(gameObject()->GetComponent<Engine::Button>());
}

void UISettingButton::Start() {
    if (_button) _button->onClick.Subscribe([this] { ToggleSettings(); }, this);
    UpdateData(true);
    // Vibration is offered only while a game controller that can rumble is connected (the settings
    // body shows the row when one comes); the saved setting keeps its value meanwhile.
    if (_settingsButtonType == SettingsButtonType::Vibration && _hideVibration && !VibrationAvailable())
        gameObject()->SetActive(false);
}

void UISettingButton::OnEnable() {
    // There is no per-frame check in this row, so enabling it is what picks up a setting changed
    // elsewhere in the meantime.
    UpdateData(true);
}

bool UISettingButton::VibrationAvailable() {
    Engine::Gamepads* pad = Engine::Gamepads::Current();
    // Without a current pad the answer is false, and canRumble is not asked.
    return pad && pad->canRumble();
}

bool UISettingButton::Value() const {
    switch (_settingsButtonType) {
        case SettingsButtonType::Vibration:
            return PlayerData::Vibration();
        case SettingsButtonType::NightMode:
            return PlayerData::NightMode();
        case SettingsButtonType::Sound:
            return PlayerData::Sound();
        case SettingsButtonType::InvertedControls:
            return PlayerData::InvertedControls();
    }
    // A type outside the four cases reads as off, and ToggleSettings then saves nothing for it.
    return false;
}

void UISettingButton::UpdateData(bool immediate) {
    // Without a switch only the drawing is skipped; a click still saves the setting.
    if (!_toggle) return;
    if (immediate)
        _toggle->SetActiveImmediate(Value());
    else
        _toggle->setActive(Value());
}

void UISettingButton::ToggleSettings() {
    bool value = !Value();
    switch (_settingsButtonType) {
        case SettingsButtonType::Vibration:
            PlayerData::ChangeVibrationSettings(value);
            break;
        case SettingsButtonType::NightMode:
            PlayerData::ChangeNightModeSettings(value);
            break;
        case SettingsButtonType::Sound:
            PlayerData::ChangeSoundSettings(value);
            break;
        case SettingsButtonType::InvertedControls:
            PlayerData::ChangeControlsSettings(value);
            break;
    }
    UpdateData(false);
}

}  // namespace Vantora
