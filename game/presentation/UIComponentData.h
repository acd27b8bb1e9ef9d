#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/presentation/UIComponentType.h"

namespace Vantora::ColorScheme {

// How a UI theme dresses one component: a sprite and colour for its main graphic, and one of each per
// additional graphic, by position. Sprites are named; "" is none.
class UIComponentData {
public:
    // The empty record: no sprite, every colour zero (transparent black), no arrays.
    UIComponentData() = default;
    UIComponentData(ColorScheme::UIComponentType uiComponentType, std::string sprite, Engine::Color mainColor,
                    std::vector<std::string> additiveSprites, std::vector<Engine::Color> additiveColors);

    ColorScheme::UIComponentType UIComponentType() const { return _uiComponentType; }
    const std::string& Sprite() const { return _sprite; }
    Engine::Color MainColor() const { return _mainColor; }
    const std::vector<std::string>& AdditiveSprites() const { return _additiveSprites; }
    const std::vector<Engine::Color>& AdditiveColors() const { return _additiveColors; }

    template <typename V>
    void Fields(V& v) {
        v("_uiComponentType", _uiComponentType);
        v.Optional("_sprite", _sprite);
        v("_mainColor", _mainColor);
        // Pairs by index: the n-th sprite and colour dress the n-th additive graphic.
        v.Optional("_additiveSprites", _additiveSprites);
        v.Optional("_additiveColors", _additiveColors);
    }

private:
    ColorScheme::UIComponentType _uiComponentType{};
    std::string _sprite;
    Engine::Color _mainColor = Engine::Color::clear();
    std::vector<std::string> _additiveSprites;
    std::vector<Engine::Color> _additiveColors;
};

}  // namespace Vantora::ColorScheme
