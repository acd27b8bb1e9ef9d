/*
 * Blends the sky gradient's first colour toward white by _lightening, sets the alpha after the
 * blend so that the gradient's own alpha has no effect, and passes the result to the cloud layers.
 */
#include "game/presentation/CloudThemeTint.h"

#include "game/presentation/CloudAnimation.h"
#include "game/presentation/LevelThemeData.h"

namespace Vantora {

void CloudThemeTint::SetTheme(const ColorScheme::LevelThemeData& themeData) {
    if (!_clouds) return;
    Engine::Color color =
        Engine::Color::Lerp(themeData.Gradient().Evaluate(0), Engine::Color::white(), _lightening);
    color.a = _alpha;
    _clouds->UpdateView(color);
}

}  // namespace Vantora
