/*
 * Colours an element's main graphic and its additional ones from a theme entry. A pushed theme,
 * the element being enabled and a change of its disabled state all end in the virtual
 * SetThemeData, so a subclass overriding that covers every route. The disabled flag is kept
 * between calls, and later themes respect it.
 */
#include "game/presentation/UIThemeElement.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/presentation/ThemeData.h"

namespace Vantora::ColorScheme {

namespace {

// The colour is written even when it is transparent, but an empty sprite name leaves the graphic's
// present sprite in place.
void Dress(UIGraphic* graphic, const std::string& sprite, Engine::Color color) {
    if (!graphic) return;
    graphic->setColor(color);
    if (!sprite.empty()) graphic->setSprite(sprite);
}

}  // namespace

void UIThemeElement::OnEnable() {
    if (const ThemeData* theme = ColorSchemeManager::Instance->CurrentUITheme()) SetThemeData(*theme);
}

void UIThemeElement::SetTheme(const ThemeData& themeData) {
    SetThemeData(themeData);
}

bool UIThemeElement::SetDisabled(bool disabled) {
    if (!_disabledComponentType) return false;
    // The result says whether a disabled look exists, not whether anything changed, so a repeated
    // call still answers true.
    if (_disabled == disabled) return true;
    _disabled = disabled;
    if (const ThemeData* theme = ColorSchemeManager::Instance->CurrentUITheme()) SetThemeData(*theme);
    return true;
}

void UIThemeElement::SetThemeData(const ThemeData& themeData) {
    const UIComponentType type =
        _disabled && _disabledComponentType ? *_disabledComponentType : _uiComponentType;
    const UIComponentData d = themeData.GetData(type);
    Dress(_graphic.get(), d.Sprite(), d.MainColor());
    // An entry without additional colours leaves those graphics untouched and logs nothing; only a
    // partly filled list is reported below. With three graphics and two colours, two are dressed
    // and the third keeps its look.
    if (_additiveGraphics.empty() || d.AdditiveColors().empty()) return;

    // Short arrays are a data fault; dress what they cover rather than read past their end.
    const size_t covered = std::min(_additiveGraphics.size(), d.AdditiveColors().size());
    if (covered < _additiveGraphics.size()) {
        Engine::Debug::LogError(std::string("Vantora: theme entry ") + ToString(type) + " of '" +
                                themeData._themeName + "' has " + std::to_string(covered) +
                                " additional colours for " + std::to_string(_additiveGraphics.size()) +
                                " graphics on '" + (gameObject() ? gameObject()->name() : std::string()) +
                                "'");
    }
    const std::string none;
    for (size_t i = 0; i < covered; ++i) {
        // Sprites may run out before colours do; the graphics past their end get a colour only.
        const std::string& sprite = i < d.AdditiveSprites().size() ? d.AdditiveSprites()[i] : none;
        Dress(_additiveGraphics[i].get(), sprite, d.AdditiveColors()[i]);
    }
}

}  // namespace Vantora::ColorScheme
