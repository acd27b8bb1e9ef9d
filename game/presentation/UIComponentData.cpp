/*
 * Builds one theme entry, moving the by-value sprite name and arrays into the members to avoid a
 * second copy; the two additive arrays may differ in length, as nothing here compares them.
 */
#include "game/presentation/UIComponentData.h"

#include <utility>

namespace Vantora::ColorScheme {

UIComponentData::UIComponentData(ColorScheme::UIComponentType uiComponentType, std::string sprite,
                                 Engine::Color mainColor, std::vector<std::string> additiveSprites,
                                 std::vector<Engine::Color> additiveColors)
    : _uiComponentType(uiComponentType),
      _sprite(std::move(sprite)),
      _mainColor(mainColor),
      _additiveSprites(std::move(additiveSprites)),
      _additiveColors(std::move(additiveColors)) {}

}  // namespace Vantora::ColorScheme
