#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Vantora {

enum class VolumeType : int32_t { Music = 0, Effects = 1 };

inline constexpr Engine::EnumName<VolumeType> kVolumeTypeNames[] = {{"Music", VolumeType::Music},
                                                                    {"Effects", VolumeType::Effects}};
inline std::span<const Engine::EnumName<VolumeType>> EnumNames(VolumeType) {
    return kVolumeTypeNames;
}

// A 0-100 % volume slider: a press or a drag along its track sets the saved volume, which the mixer
// takes at once; the menu focus steps it with the arrows.
class UIVolumeSlider final : public Engine::Behaviour,
                             public Engine::IPointerDownHandler,
                             public Engine::IDragHandler {
public:
    // Scene data
    VolumeType _volumeType = VolumeType::Music;
    Engine::Ref<Engine::RectTransform> _track;
    Engine::Ref<Engine::Image> _fill;
    Engine::Ref<Engine::RectTransform> _handle;
    Engine::Ref<Engine::Text> _valueText;
    // The change of one arrow press, 0..1.
    float _step = 0;

    template <typename V>
    void Fields(V& v) {
        v("_volumeType", _volumeType);
        v("_track", _track);
        v("_fill", _fill);
        v.Optional("_handle", _handle);
        v.Optional("_valueText", _valueText);
        v("_step", _step, 0.01, 1);
    }

    void OnEnable() override;
    void OnPointerDown(const Engine::PointerEventData& event) override;
    void OnDrag(const Engine::PointerEventData& event) override;

    float Value() const;
    void SetValue(float value);
    // One step up (+1) or down (-1).
    void Step(int direction);

private:
    void SetFromScreen(float x);
    void Show(float value);
};

}  // namespace Vantora
