#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
#include "game/presentation/IUIThemeComponent.h"
#include "game/presentation/UIComponentType.h"

namespace Vantora::ColorScheme {

// A canvas graphic a theme can dress: an image takes a colour and a sprite, a text only a colour.
// Implemented by the canvas's image and text components.
class UIGraphic {
public:
    virtual ~UIGraphic() = default;
    virtual void setColor(Engine::Color color) = 0;
    // Texts keep this and ignore sprites.
    virtual void setSprite(const std::string& sprite) {}
};

// Dresses UI graphics from the current UI theme's entry for its component type.
class UIThemeElement : public Engine::Behaviour, public IUIThemeComponent {
public:
    // Scene data
    UIComponentType _uiComponentType{};
    // Left out in the data: the graphic on the element's own object.
    Engine::Ref<UIGraphic> _graphic;
    std::vector<Engine::Ref<UIGraphic>> _additiveGraphics;
    // The entry that dresses the element while its button is disabled; without one the button only
    // dims.
    std::optional<UIComponentType> _disabledComponentType;

    template <typename V>
    void Fields(V& v) {
        v("_uiComponentType", _uiComponentType);
        v.Check(IsUsed(_uiComponentType), "_uiComponentType", "is reserved");
        v.OrSelf("_graphic", _graphic);
        v.Optional("_additiveGraphics", _additiveGraphics);
        v.Optional("_disabledComponentType", _disabledComponentType);
        v.Check(!_disabledComponentType || IsUsed(*_disabledComponentType), "_disabledComponentType",
                "is reserved");
    }

    // Catches up with a push it missed while inactive.
    void OnEnable() override;

    void SetTheme(const ThemeData& themeData) override;

    // Dresses the element from its disabled entry while `disabled`, and back; false when it has no
    // disabled look.
    bool SetDisabled(bool disabled);

protected:
    virtual void SetThemeData(const ThemeData& themeData);

private:
    bool _disabled = false;
};

}  // namespace Vantora::ColorScheme
