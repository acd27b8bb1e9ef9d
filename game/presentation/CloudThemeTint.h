#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/presentation/ILevelThemeComponent.h"

namespace Vantora {

class CloudAnimation;

// Colours the clouds from each level theme: the theme's sky at the level's start, lightened.
class CloudThemeTint final : public Engine::Component, public ColorScheme::ILevelThemeComponent {
public:
    // Scene data
    Engine::Ref<CloudAnimation> _clouds;
    // 0 keeps the sky's colour, 1 makes the clouds white.
    float _lightening = 0;
    float _alpha = 0;

    template <typename V>
    void Fields(V& v) {
        v("_clouds", _clouds);
        v("_lightening", _lightening, 0, 1);
        v("_alpha", _alpha, 0, 1);
    }

    void SetTheme(const ColorScheme::LevelThemeData& themeData) override;
};

}  // namespace Vantora
