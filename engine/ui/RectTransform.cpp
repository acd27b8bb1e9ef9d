/*
 * Works out where a UI rectangle lies from its anchors, pivot, position and size. The setters only
 * store values, so the queries have the canvas run Layout before they read _laidOut.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

// The pivot can stay as it is: with no offset and no extra size it cancels out in Place.
void RectTransform::Stretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _anchoredPosition = {0, 0};
    _sizeDelta = {0, 0};
}

// In a 1000 by 500 parent at the origin, anchors and pivot at (1, 1), position (-20, -10) and size
// 100 by 50 give a rectangle from (880, 440).
Rect RectTransform::Place(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                          Vector2 anchoredPosition, Vector2 sizeDelta) {
    Vector2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vector2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    Vector2 size = hi - lo + sizeDelta;
    // The pivot sits at the anchors' pivot-weighted point, moved by anchoredPosition.
    Vector2 pivotPoint{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                       lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

Rect RectTransform::canvasRect() const {
    Canvas* c = canvas();
    if (!c) return {};
    c->Layout();
    return _laidOut;
}

Rect RectTransform::screenRect() const {
    Canvas* c = canvas();
    if (!c) return {};
    c->Layout();
    float s = c->scaleFactor();
    return {_laidOut.x * s, _laidOut.y * s, _laidOut.width * s, _laidOut.height * s};
}

Vector2 RectTransform::screenPosition() const {
    Rect r = screenRect();
    return {r.x + r.width * _pivot.x, r.y + r.height * _pivot.y};
}

}  // namespace Engine
