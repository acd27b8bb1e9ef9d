/*
 * Turns pointer positions and arrow steps into a saved volume and draws it. Both routes end in
 * SetValue, which clamps, rounds, stores and then draws, while OnEnable only draws the stored
 * value.
 */
#include "game/ui/UIVolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/score/DesktopSettings.h"

namespace Vantora {

void UIVolumeSlider::OnEnable() {
    Show(Value());
}

void UIVolumeSlider::OnPointerDown(const Engine::PointerEventData& event) {
    SetFromScreen(event.position.x);
}

void UIVolumeSlider::OnDrag(const Engine::PointerEventData& event) {
    SetFromScreen(event.position.x);
}

float UIVolumeSlider::Value() const {
    return _volumeType == VolumeType::Music ? DesktopSettings::MusicVolume()
                                            : DesktopSettings::EffectsVolume();
}

void UIVolumeSlider::SetValue(float value) {
    // Whole percents: what the row shows is what is saved.
    value = std::round(std::clamp(value, 0.0f, 1.0f) * 100.0f) / 100.0f;
    if (_volumeType == VolumeType::Music)
        DesktopSettings::setMusicVolume(value);
    else
        DesktopSettings::setEffectsVolume(value);
    Show(value);
}

void UIVolumeSlider::Step(int direction) {
    // The sum may leave the range: 0.98 with a _step of 0.05 gives 1.03, which SetValue clamps to
    // 1.
    SetValue(Value() + static_cast<float>(direction) * _step);
}

void UIVolumeSlider::SetFromScreen(float x) {
    if (!_track) return;
    Engine::Rect rect = _track->screenRect();
    // Guards the division below against a track without width.
    if (rect.width <= 0) return;
    // A track starting at 100 and 200 wide maps x = 150 to 0.25. A drag to x = 350 gives 1.25, so
    // it holds at 100 %.
    SetValue((x - rect.x) / rect.width);
}

void UIVolumeSlider::Show(float value) {
    if (_fill) _fill->setFillAmount(value);
    if (_handle) {
        // The handle sits on the track at the value, from its left edge to its right.
        Engine::Vector2 anchor{value, 0.5f};
        // Both anchors are the same point, so the handle moves without stretching.
        _handle->setAnchors(anchor, anchor);
    }
    if (_valueText) _valueText->setText(std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%");
}

}  // namespace Vantora
