#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Engine {

class Texture2D;

// A region of a texture drawn by an Image. A sprite with a border is drawn nine-sliced: its
// corners keep their shape however the image is stretched.
class Sprite {
public:
    // `texels`: the region, in texels from the texture's bottom left.
    Sprite(std::shared_ptr<Texture2D> texture, Rect texels, float border = 0, std::string name = "Sprite");

    const std::string& name() const { return _name; }
    const std::shared_ptr<Texture2D>& texture() const { return _texture; }
    Vector2 uvMin() const { return _uvMin; }
    Vector2 uvMax() const { return _uvMax; }
    // In texels.
    Vector2 size() const { return _texels.size(); }
    float border() const { return _border; }

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _texels;
    Vector2 _uvMin, _uvMax;
    float _border;
    std::string _name;
};

// White shapes (tinted by their images), drawn in code and baked into one atlas.
enum class SpriteShape {
    RoundedPanel,  // nine-sliced: the image's corner radius sets the corners' size
    Circle,
    Pause,
    Play,
    Gear,
    Cart,
    Coin,
    SpeakerOn,
    SpeakerOff,
    Trophy,
    Share,
    Close,
    Check,
    RoundedFrame,  // the outline of RoundedPanel, nine-sliced the same way: a focus ring
    Count
};

class UISprites {
public:
    // Draws every shape; a few milliseconds, once at start.
    static std::shared_ptr<UISprites> Bake();

    // nullptr for Count or a value out of range.
    std::shared_ptr<Sprite> Get(SpriteShape shape) const;
    const std::shared_ptr<Texture2D>& texture() const { return _texture; }

private:
    std::shared_ptr<Texture2D> _texture;
    std::vector<std::shared_ptr<Sprite>> _sprites;  // by shape
};

}  // namespace Engine
