#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/presentation/UIThemeElement.h"

namespace Engine {
class UISprites;
}

namespace Vantora {

// Lets a theme dress the image or the text on its object: the canvas's own graphics know nothing
// of themes.
class ThemedGraphic final : public Engine::Behaviour, public ColorScheme::UIGraphic {
public:
    // The drawn shapes a theme may name; set by the builder.
    std::shared_ptr<Engine::UISprites> sprites;

    void setColor(Engine::Color color) override;
    // A shape by name ("Circle", "RoundedPanel", ...); texts and unknown names keep theirs.
    void setSprite(const std::string& sprite) override;
};

}  // namespace Vantora
