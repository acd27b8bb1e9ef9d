#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class OverlayList;
class RectTransform;

// What a graphic is drawn with: its rectangle in screen pixels, pixels per canvas unit, and the
// alpha of the canvas groups above it.
struct GraphicDraw {
    OverlayList& list;
    Rect pixels;
    float scale = 1;
    float alpha = 1;
};

// Something drawn in a RectTransform of a canvas: an image or a text. A raycast target catches the
// pointer inside its rectangle.
class Graphic : public Component {
public:
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    // Multiplies the colour without replacing it: a button's pressed and disabled look.
    Color tint() const { return _tint; }
    void setTint(Color tint) { _tint = tint; }
    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool on) { _raycastTarget = on; }

    RectTransform* rectTransform() const;

    // Preferred size in canvas units for layout groups; negative along an axis that has none.
    virtual Vector2 preferredSize() const { return {-1, -1}; }
    // Adds the triangles; the canvas calls it in drawing order.
    virtual void Draw(const GraphicDraw& draw) const = 0;

protected:
    // The fields every graphic has, for its subclasses' scene data tables.
    template <typename V>
    void GraphicFields(V& v) {
        v.Optional("color", _color);
        v.Optional("raycastTarget", _raycastTarget);
    }

    // The colour as drawn: colour, tint and the groups' alpha.
    Color DrawnColor(float groupAlpha) const {
        Color c = _color * _tint;
        c.a *= groupAlpha;
        return c;
    }

private:
    Color _color = Color::white();
    Color _tint = Color::white();
    bool _raycastTarget = true;
};

}  // namespace Engine
