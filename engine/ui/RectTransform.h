#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Canvas;

// A rectangle of the UI canvas, placed in its parent's rectangle (the nearest object above with a
// RectTransform, or the canvas). Anchors are fractions of the parent's rectangle; the pivot is a
// fraction of this one. With both anchors at one point, anchoredPosition puts the pivot that far
// from it and sizeDelta is the size; with spread anchors, sizeDelta is added to the anchored span.
// Units are canvas units (the reference resolution), not pixels. The object's Transform keeps the
// hierarchy (and so the drawing order) but does not move the rectangle.
class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return _anchorMin; }
    void setAnchorMin(Vector2 v) { _anchorMin = v; }
    Vector2 anchorMax() const { return _anchorMax; }
    void setAnchorMax(Vector2 v) { _anchorMax = v; }
    void setAnchors(Vector2 min, Vector2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    Vector2 pivot() const { return _pivot; }
    void setPivot(Vector2 v) { _pivot = v; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void setAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void setSizeDelta(Vector2 v) { _sizeDelta = v; }
    // Anchors at the parent's corners and no margins: the same rectangle as the parent.
    void Stretch();

    // Scene data; what is left out keeps its value below. Two shorthands: "stretch": true spans the
    // parent's rectangle (as Stretch does; "position" and "size" then give margins), and "anchor"
    // puts both anchors at one point.
    template <typename V>
    void Fields(V& v) {
        bool stretch = false;
        v.Optional("stretch", stretch);
        if (stretch) Stretch();
        const bool anchor = v.Optional("anchor", _anchorMin, -1, 2);
        if (anchor) _anchorMax = _anchorMin;
        const bool min = v.Optional("anchorMin", _anchorMin, -1, 2);
        const bool max = v.Optional("anchorMax", _anchorMax, -1, 2);
        v.Check(!(stretch && (anchor || min || max)), "stretch", "sets the anchors: leave them out");
        v.Check(!(anchor && (min || max)), "anchor", "sets both anchors: leave out anchorMin and anchorMax");
        v.Optional("pivot", _pivot, -1, 2);
        v.Optional("position", _anchoredPosition, -10000, 10000);
        v.Optional("size", _sizeDelta, -10000, 10000);
    }

    // Where the rectangle lies within `parent` (both in the same units).
    static Rect Place(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 anchoredPosition, Vector2 sizeDelta);

    // Results of the canvas's layout, brought up to date on every call: in canvas units from the
    // canvas's bottom left, and in screen pixels from the screen's bottom left. Zero off a canvas.
    Rect canvasRect() const;
    Rect screenRect() const;
    // The pivot's point on the screen, in pixels.
    Vector2 screenPosition() const;
    // The canvas above, or nullptr.
    Canvas* canvas() const;

private:
    friend class Canvas;
    Vector2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    Rect _laidOut;  // canvas units, written by the canvas's layout
};

}  // namespace Engine
