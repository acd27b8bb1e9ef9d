#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace Engine {

class Sprite;

enum class ImageType {
    Simple,  // the sprite stretched over the rectangle (nine-sliced when it has a border)
    Filled,  // only the part given by fillAmount; a bordered sprite filled along a line stays sliced
};

enum class FillMethod {
    Horizontal,  // grows from the left (fillOrigin 0) or the right (1)
    Vertical,    // grows from the bottom (0) or the top (1)
    Radial360,   // sweeps round the centre from the top, clockwise unless told otherwise
};

// A sprite, or a plain colour without one, filling its rectangle.
class Image final : public Graphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void setSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    ImageType type() const { return _type; }
    void setType(ImageType type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    void setFillMethod(FillMethod method) { _fillMethod = method; }
    // In [0, 1].
    float fillAmount() const { return _fillAmount; }
    void setFillAmount(float amount);
    int fillOrigin() const { return _fillOrigin; }
    void setFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void setFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // Canvas units the corners of a bordered (nine-sliced) sprite take; at most half the short side.
    float cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(float radius) { _cornerRadius = radius; }

    void Draw(const GraphicDraw& draw) const override;

    // Scene data; what is left out keeps its value above (no sprite: a plain colour).
    template <typename V>
    void Fields(V& v) {
        v.Optional("sprite", _sprite);
        GraphicFields(v);
        v.Optional("type", _type);
        v.Optional("fillMethod", _fillMethod);
        v.Optional("fillAmount", _fillAmount, 0, 1);
        v.Optional("fillOrigin", _fillOrigin, 0, 1);
        v.Optional("fillClockwise", _fillClockwise);
        v.Optional("cornerRadius", _cornerRadius, 0, 1000);
    }

private:
    void DrawSliced(const GraphicDraw& draw, Color color, const Rect& shown) const;
    void DrawFilled(const GraphicDraw& draw, Color color) const;

    std::shared_ptr<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _cornerRadius = 24;
};

}  // namespace Engine
