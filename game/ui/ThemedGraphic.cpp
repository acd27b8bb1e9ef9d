/*
 * Passes a theme's colour and sprite choices on to the graphic components found on the same
 * object.
 */
#include "game/ui/ThemedGraphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UINames.h"

namespace Vantora {

void ThemedGraphic::setColor(Engine::Color color) {
    if (auto* graphic = gameObject()->GetComponent<Engine::Graphic>()) graphic->setColor(color);
}

void ThemedGraphic::setSprite(const std::string& sprite) {
    auto* image = gameObject()->GetComponent<Engine::Image>();
    Engine::SpriteShape shape;
    // Without an image, a sprite set or a known shape name, the present sprite stays.
    if (!image || !sprites || !Engine::ParseName(sprite, shape)) return;
    image->setSprite(sprites->Get(shape));
}

}  // namespace Vantora
