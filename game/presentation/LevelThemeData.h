#pragma once

#include "engine/render/Gradient.h"

namespace Vantora::ColorScheme {

// One level theme: colour gradients over the level's length (0 at the start, 1 at the finish) for
// the sky and fog and for the obstacles, by day and by night.
class LevelThemeData {
public:
    // Scene data
    Engine::Gradient _gradientDayTheme;
    Engine::Gradient _gradientNightTheme;
    Engine::Gradient _obstaclesGradientDayTheme;
    Engine::Gradient _obstaclesGradientNightTheme;

    template <typename V>
    void Fields(V& v) {
        v("_gradientDayTheme", _gradientDayTheme);
        v("_gradientNightTheme", _gradientNightTheme);
        v("_obstaclesGradientDayTheme", _obstaclesGradientDayTheme);
        v("_obstaclesGradientNightTheme", _obstaclesGradientNightTheme);
    }

    // Sky and fog in the variant in use.
    const Engine::Gradient& Gradient() const;
    const Engine::Gradient& ObstaclesGradient() const;
};

}  // namespace Vantora::ColorScheme
