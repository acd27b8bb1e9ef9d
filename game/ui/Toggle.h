/*
 * Declares a two-state switch whose look is a sliding point and a background colour. The state can
 * be set with a slide or immediately, and a theme can reach the switch through SetTheme. The
 * tweens are kept in a list so that they can be handled together.
 */
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/presentation/IUIThemeComponent.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Vantora {

// An on/off switch: a point sliding over a background that changes colour.
class Toggle final : public Engine::Behaviour, public ColorScheme::IUIThemeComponent {
public:
    // Scene data
    Engine::Ref<Engine::RectTransform> _pointRectTr;
    Engine::Ref<Engine::Image> _imageBG;
    // This colour and the next are optional in the scene data, so they carry initial values here.
    Engine::Color _colorActive = Engine::Color::green();
    Engine::Color _colorDisabled = Engine::Color::gray();
    // Its absolute value: right of centre when on, left when off.
    float _pointAnchoredPositionX = 0;
    float _animationDuration = 0;

    template <typename V>
    void Fields(V& v) {
        v("_pointRectTr", _pointRectTr);
        v("_imageBG", _imageBG);
        v.Optional("_colorActive", _colorActive);
        v.Optional("_colorDisabled", _colorDisabled);
        // Either sign is accepted because only the magnitude counts: -40 and 40 describe the same
        // switch.
        v("_pointAnchoredPositionX", _pointAnchoredPositionX, -1000, 1000);
        v("_animationDuration", _animationDuration, 0, 10);
    }

    bool Active() const { return _active; }
    // Slides.
    void setActive(bool active);
    // Same as setActive, slide included; SetActiveImmediate is the one without it.
    void SetToggle(bool active) { setActive(active); }
    void SetActiveImmediate(bool active);
    void SetTheme(const ColorScheme::ThemeData& themeData) override;

    void Start() override;

private:
    void Animate(float position, Engine::Color color, float duration);
    void CompleteTweens();
    float PointX(bool active) const;

    std::vector<Engine::Tween> _tweens;
    bool _active = false;
};

}  // namespace Vantora
