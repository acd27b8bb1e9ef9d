#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Vantora {

class Toggle;

enum class DesktopSettingType : int32_t { Steering = 0, Fullscreen = 1 };

inline constexpr Engine::EnumName<DesktopSettingType> kDesktopSettingTypeNames[] = {
    {"Steering", DesktopSettingType::Steering}, {"Fullscreen", DesktopSettingType::Fullscreen}};
inline std::span<const Engine::EnumName<DesktopSettingType>> EnumNames(DesktopSettingType) {
    return kDesktopSettingTypeNames;
}

// A settings row for a desktop choice: the steering mode, named in the row, or fullscreen, on a
// switch. A click moves to the other choice.
class UIDesktopSettingRow final : public Engine::Behaviour {
public:
    // Scene data
    DesktopSettingType _settingType = DesktopSettingType::Steering;
    Engine::Ref<Toggle> _toggle;
    Engine::Ref<Engine::Text> _valueText;
    std::string _dragText;
    std::string _selfLevellingText;

    template <typename V>
    void Fields(V& v) {
        v("_settingType", _settingType);
        v.Optional("_toggle", _toggle);
        v.Optional("_valueText", _valueText);
        v.Optional("_dragText", _dragText);
        v.Optional("_selfLevellingText", _selfLevellingText);
    }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    // The window may change outside the row (F11).
    void Update() override;

    void ToggleSetting();
    void UpdateData(bool immediate);

private:
    bool Value() const;
    Engine::Ref<Engine::Button> _button;
    bool _shown = false;
};

}  // namespace Vantora
