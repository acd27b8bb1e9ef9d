/*
 * Draws an on/off switch by sliding its point sideways and recolouring its background. Changes can
 * be animated or immediate, and both finish earlier tweens first. The theme supplies the colours,
 * and applying one repaints the switch in its current state.
 */
#include "game/ui/Toggle.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/presentation/ThemeData.h"

namespace Vantora {

void Toggle::Start() {
    if (const ColorScheme::ThemeData* theme = ColorScheme::ColorSchemeManager::Instance->CurrentUITheme())
        SetTheme(*theme);
}

float Toggle::PointX(bool active) const {
    // The sign of the scene value does not matter: 24 and -24 both give 24 for on and -24 for off.
    float x = std::fabs(_pointAnchoredPositionX);
    return active ? x : -x;
}

void Toggle::setActive(bool active) {
    _active = active;
    Animate(PointX(active), active ? _colorActive : _colorDisabled, _animationDuration);
}

void Toggle::CompleteTweens() {
    // Completed rather than killed, so an interrupted change lands on its end values before the
    // next begins.
    for (const Engine::Tween& tween : _tweens) tween.Complete();
    _tweens.clear();
}

void Toggle::Animate(float position, Engine::Color color, float duration) {
    CompleteTweens();
    if (_pointRectTr)
        _tweens.push_back(
            Engine::UITweens::AnchorPosX(_pointRectTr.get(), position, duration).SetUpdate(true));
    if (_imageBG)
        _tweens.push_back(Engine::UITweens::ColorTo(_imageBG.get(), color, duration).SetUpdate(true));
}

void Toggle::SetActiveImmediate(bool active) {
    // A slide left running would pull the point away from the position set below.
    CompleteTweens();
    _active = active;
    if (_pointRectTr) {
        Engine::Vector2 p = _pointRectTr->anchoredPosition();
        _pointRectTr->setAnchoredPosition({PointX(active), p.y});
    }
    if (_imageBG) _imageBG->setColor(active ? _colorActive : _colorDisabled);
}

void Toggle::SetTheme(const ColorScheme::ThemeData& themeData) {
    const ColorScheme::UIComponentData d = themeData.GetData(ColorScheme::UIComponentType::ToggleButton);
    const auto& colors = d.AdditiveColors();
    // The order is off colour, on colour, point colour; a shorter list leaves the remaining ones
    // as they were.
    if (colors.size() > 0) _colorDisabled = colors[0];
    if (colors.size() > 1) _colorActive = colors[1];
    if (colors.size() > 2 && _pointRectTr)
        if (auto* point = _pointRectTr->gameObject()->GetComponent<Engine::Image>())
            point->setColor(colors[2]);
    // A running slide would end on the old colour.
    CompleteTweens();
    if (_imageBG) _imageBG->setColor(_active ? _colorActive : _colorDisabled);
}

}  // namespace Vantora
