/*
 * Keeps a row's text and switch in step with a stored desktop choice. A click writes the opposite
 * of the stored value and redraws, while Update compares the store with _shown each frame, so a
 * change made elsewhere is drawn too.
 */
#include "game/ui/UIDesktopSettingRow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/score/DesktopSettings.h"
#include "game/ui/Toggle.h"

namespace Vantora {

void UIDesktopSettingRow::Awake() {
    _button.Reset(gameObject()->GetComponent<Engine::Button>());
}

void UIDesktopSettingRow::Start() {
    if (_button) _button->onClick.Subscribe([this] { ToggleSetting(); }, this);
    UpdateData(true);
}

void UIDesktopSettingRow::OnEnable() {
    UpdateData(true);
}

void UIDesktopSettingRow::Update() {
    // _shown is the value last drawn, so a frame without a change leaves the text and the switch
    // alone.
    if (Value() != _shown) UpdateData(false);
}

bool UIDesktopSettingRow::Value() const {
    switch (_settingType) {
        case DesktopSettingType::Steering:
            return DesktopSettings::Steering() == SteeringMode::SelfLevelling;
        case DesktopSettingType::Fullscreen:
            return DesktopSettings::Fullscreen();
    }
    return false;
}

void UIDesktopSettingRow::UpdateData(bool immediate) {
    _shown = Value();
    // For Steering, true means SelfLevelling, so _selfLevellingText goes with true and _dragText
    // with false.
    if (_valueText) _valueText->setText(_shown ? _selfLevellingText : _dragText);
    if (!_toggle) return;
    if (immediate)
        _toggle->SetActiveImmediate(_shown);
    else
        _toggle->setActive(_shown);
}

void UIDesktopSettingRow::ToggleSetting() {
    // Flips the stored value, not _shown: with true stored and false still drawn, a click writes
    // false.
    bool value = !Value();
    switch (_settingType) {
        case DesktopSettingType::Steering:
            DesktopSettings::setSteering(value ? SteeringMode::SelfLevelling : SteeringMode::Drag);
            break;
        case DesktopSettingType::Fullscreen:
            DesktopSettings::setFullscreen(value);
            break;
    }
    UpdateData(false);
}

}  // namespace Vantora
