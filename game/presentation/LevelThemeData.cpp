/*
 * Chooses between day and night gradients by reading the night-mode setting on every call, so a
 * switch takes effect the next time a caller asks.
 */
#include "game/presentation/LevelThemeData.h"

#include "game/score/PlayerData.h"

namespace Vantora::ColorScheme {

const Engine::Gradient& LevelThemeData::Gradient() const {
    return PlayerData::NightMode() ? _gradientNightTheme : _gradientDayTheme;
}

const Engine::Gradient& LevelThemeData::ObstaclesGradient() const {
    return PlayerData::NightMode() ? _obstaclesGradientNightTheme : _obstaclesGradientDayTheme;
}

}  // namespace Vantora::ColorScheme
